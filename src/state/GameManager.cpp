/*
 * Sets up the chosen level as the scene wakes. awake() takes the mode and level, shows that
 * level's content, then applies the matching row from a table of extras, if there is one. A row
 * can switch the drive controls, arrows and traffic light, adjust the camera, and start an opening
 * routine that spreads its steps over timed waits. The routines work on the player vehicle and the
 * shared level screens, so both must be in place before a row is applied.
 */
#include "state/GameManager.h"

#include <array>
#include <string>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"
#include "state/CommonInfos.h"
#include "state/LevelScreens.h"

namespace game {

namespace {
// Compared exactly, which works because the same constant is passed along unchanged; a real
// distance or height must therefore not be -1.
constexpr float kKeep = -1.0f;  // camera value left as the scene gave it
}

// What a level does beyond showing its content and vehicle. Steps run in the column order.
struct GameManager::SetUpRow {
  Modes mode;
  int level;
  // The defaults from here on mean "change nothing", so a row can stop after its last column that
  // differs.
  Canvas canvas = Canvas::Keep;
  bool swapArrows = false;  // first arrow off, second on
  bool trafficLightOff = false;
  float distance = kKeep;
  float height = kKeep;
  Opening opening = Opening::None;
};

const GameManager::SetUpRow* GameManager::findRow(Modes mode, int level) {
  using enum Modes;
  // Keep the count equal to the number of rows: a larger one would add default rows for level 0.
  static constexpr std::array<SetUpRow, 14> kRows{{
      {bridgeMode, 0, Canvas::Off, false, false, kKeep, kKeep, Opening::CameraSet},
      {bridgeMode, 2, Canvas::Keep, false, false, kKeep, kKeep, Opening::cutseen3},
      {bridgeMode, 3, Canvas::Keep, true, false, 9.0f, 4.5f},
      {bridgeMode, 4, Canvas::On},
      {bridgeMode, 5, Canvas::On},
      {bridgeMode, 6, Canvas::On},
      {RoadMode, 0, Canvas::Keep, false, false, kKeep, kKeep, Opening::startSecondLevel},
      {RoadMode, 1, Canvas::On, false, false, 8.0f, 3.0f},
      {RoadMode, 2, Canvas::Keep, false, false, kKeep, kKeep, Opening::TreeCutting},
      {RoadMode, 4, Canvas::Keep, false, true, 9.0f, 3.0f},
      {RoadMode, 6, Canvas::Keep, false, true, 9.0f, 3.0f},
      {RoadMode, 7, Canvas::Keep, false, true, 9.0f, 3.0f},
      {RoadMode, 8, Canvas::Keep, false, false, 12.5f, kKeep},
      {RoadMode, 9, Canvas::Keep, false, true, 9.0f, 3.0f},
  }};
  for (const SetUpRow& row : kRows) {
    if (row.mode == mode && row.level == level) return &row;
  }
  // Having no row is normal: bridgeMode level 1 and RoadMode levels 3 and 5 need no extras.
  return nullptr;
}

const engine::ComponentType& GameManager::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<GameManager>("GameManager")
          .base(engine::Script::componentType())
          .executionOrder(-50)
          .field("driveCamera", &GameManager::driveCamera)
          .field("truck", &GameManager::truck)
          .field("brokeline", &GameManager::brokeline)
          .field("broke1st", &GameManager::broke1st)
          .field("secondExcevator", &GameManager::secondExcevator)
          .field("arrow22", &GameManager::arrow22)
          .field("firstTime", &GameManager::firstTime)
          .field("SecondDumpster", &GameManager::SecondDumpster)
          .field("afterSeen", &GameManager::afterSeen)
          .field("isTesting", &GameManager::isTesting)
          .field("levelIndex", &GameManager::levelIndex)
          .field("selectedMode", &GameManager::selectedMode)
          .field("bridgeModeLevelInfos", &GameManager::bridgeModeLevelInfos)
          .field("roadModeLevelInfos", &GameManager::roadModeLevelInfos)
          .field("player", &GameManager::player)
          .field("selectedLevel", &GameManager::selectedLevel)
          .field("tree", &GameManager::tree)
          .field("road", &GameManager::road)
          .field("bridgeScene", &GameManager::bridgeScene)
          .field("roadScene", &GameManager::roadScene)
          .field("Trfficlight", &GameManager::Trfficlight)
          .done();
  return type;
}

void GameManager::awake() {
  registerInstance();
  // Has to come before the lookups below, which read selectedMode and selectedLevel.
  selectLevel();
  const std::vector<LevelInfos>* levels = levelsOf(selectedMode);
  if (!levels) return;
  const LevelInfos* record = selectedRecord();
  // The mode has a list here, so a null record means the index is outside it: with 10 entries, -1
  // and 10 both end here. Returning keeps the rest of the set-up from running without a level.
  if (!record) {
    logError("GameManager: level index " + std::to_string(selectedLevel) + " of " +
             std::string(engine::enumName(selectedMode)) + " has no entry (the list has " +
             std::to_string(levels->size()) +
             "); give every level button an entry in the mode's level list. Back to MainMenu.");
    engine::SceneManager::of(engine()).loadScene("MainMenu");
    return;
  }
  // Goes before the row, because it sets `player`, which the opening routines use.
  activateLevel(*record);
  if (const SetUpRow* row = findRow(selectedMode, selectedLevel)) applyRow(*row);
}

void GameManager::start() {
  engine::DeviceInfo::of(engine()).setNeverSleep(true);
  // The banners are hidden only when an ads manager exists, so a scene without one still starts.
  if (AdsManager::instance) {
    AdsManager::instance->hideAdmobTopRightBanner();
    AdsManager::instance->hideAdmobBottomLeftBanner();
  }
}

const std::vector<LevelInfos>* GameManager::levelsOf(Modes mode) const {
  switch (mode) {
    case Modes::bridgeMode:
      return &bridgeModeLevelInfos;
    case Modes::RoadMode:
      return &roadModeLevelInfos;
  }
  return nullptr;
}

const LevelInfos* GameManager::selectedRecord() const {
  const std::vector<LevelInfos>* levels = levelsOf(selectedMode);
  if (!levels || selectedLevel < 0 || static_cast<std::size_t>(selectedLevel) >= levels->size())
    return nullptr;
  return &(*levels)[static_cast<std::size_t>(selectedLevel)];
}

void GameManager::registerInstance() {
  // The first instance wins; a later one leaves a reference that is already set alone.
  if (!instance) instance = engine::Ref<GameManager>(this);
}

void GameManager::selectLevel() {
  // When testing, CommonInfos is not read: the level comes from levelIndex and the mode stays as
  // set on the component.
  if (isTesting) {
    selectedLevel = levelIndex;
    return;
  }
  selectedMode = CommonInfos::curruntMode;
  selectedLevel = CommonInfos::currentLevel;
}

void GameManager::activateLevel(const LevelInfos& record) {
  record.Level->setActive(true);
  player = record.player;
  // Only the other mode's scene is switched off. The chosen mode's own scene is not switched on
  // here, so it has to be active already.
  if (selectedMode == Modes::RoadMode) {
    bridgeScene->setActive(false);
  } else {
    roadScene->setActive(false);
  }
}

void GameManager::applyRow(const SetUpRow& row) {
  // Used without a null check, so the level screens must have registered themselves before awake()
  // reaches a level with a row.
  LevelScreens& screens = *LevelScreens::instance;
  if (row.canvas != Canvas::Keep) screens.showDriveControls(row.canvas == Canvas::On);
  if (row.swapArrows) screens.showSecondArrow();
  if (row.trafficLightOff) Trfficlight->setActive(false);
  // The row's camera values go in before the opening, which may replace them later, as
  // startSecondLevel() does with 8 and 3.
  setCamera(row.distance, row.height);
  startOpening(row.opening);
}

void GameManager::startOpening(Opening opening) {
  switch (opening) {
    case Opening::None:
      return;
    case Opening::CameraSet:
      return startRoutine(CameraSet());
    case Opening::cutseen3:
      return startRoutine(cutseen3());
    case Opening::startSecondLevel:
      return startRoutine(startSecondLevel());
    case Opening::TreeCutting:
      return startRoutine(TreeCutting());
  }
}

void GameManager::enablePlayerCar() {
  engine::requireComponent<engine::CarController>(*player, "player").setEnabled(true);
}

void GameManager::setCamera(float distance, float height) {
  // Returns before the lookup, so the drive camera needs a FollowCamera only when a value changes.
  // RoadMode level 8 passes 12.5 and kKeep, which alters the distance and leaves the height.
  if (distance == kKeep && height == kKeep) return;
  auto& camera = engine::requireComponent<engine::FollowCamera>(*driveCamera, "driveCamera");
  if (distance != kKeep) camera.distance = distance;
  if (height != kKeep) camera.height = height;
}

// The drive camera is off for the first wait of 24. The car is enabled when it comes back, and the
// controls appear 3 later, at 27. The controls are hidden beforehand by the row's Canvas::Off, not
// by this routine.
engine::Routine GameManager::CameraSet() {
  driveCamera->setActive(false);
  co_await engine::wait(24);
  driveCamera->setActive(true);
  enablePlayerCar();
  co_await engine::wait(3);
  LevelScreens::instance->showDriveControls(true);
  firstTime->setActive(false);
}

engine::Routine GameManager::cutseen3() {
  LevelScreens::instance->showDriveControls(false);
  co_await engine::wait(13);
  // Fetched again after the wait, so that no reference to the screens is held while the routine is
  // suspended.
  LevelScreens& screens = *LevelScreens::instance;
  screens.showDriveControls(true);
  enablePlayerCar();
  screens.hideOpeningShot();
}

// The drive camera returns at 15, but the car and the controls are held back until 20.
engine::Routine GameManager::startSecondLevel() {
  LevelScreens::instance->showDriveControls(false);
  driveCamera->setActive(false);
  co_await engine::wait(15);
  driveCamera->setActive(true);
  co_await engine::wait(5);
  enablePlayerCar();
  LevelScreens& screens = *LevelScreens::instance;
  screens.BlackScreen();
  screens.hideTrafficJam();
  screens.showDriveControls(true);
  // Set only now, at the hand-over to the player; the level's row keeps both camera values, so the
  // scene's own apply until then.
  setCamera(8.0f, 3.0f);
}

engine::Routine GameManager::TreeCutting() {
  LevelScreens::instance->showPlayButton();
  co_await engine::wait(1);
  // Once the body is no longer kinematic, the physics simulation moves it. This opening does not
  // enable the car controller.
  engine::requireComponent<engine::RigidBody>(*player, "player").setKinematic(false);
}

}  // namespace game
