/*
 * Runs a level's screens and the timed steps set off by its machine controls. The first outcome
 * stands: CompleteLevel and LevelFailed test isWon and isFailed, which Timer and LevelTimes read
 * as well. Pause and Resume are a pair over the time scale, the volume, the banners and the
 * remembered state of the driving controls. Most slider operations wait for an exact value and
 * then start a coroutine that switches cameras, sliders and objects over several seconds; two of
 * those coroutines end in CompleteLevel. GameManager must exist before start runs.
 */
#include "screens/UIManager.h"

#include <array>
#include <cstdio>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleKit.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game {

namespace {

// The in-level control button: the scheme the stored value names, and the value that
// announces the next scheme of the cycle.
struct ControlStep {
  int read;
  engine::ControlScheme applied;
  int stored;
};
// Each row stores the value the next row reads, and the last returns to 0. With 1 stored, a press
// applies the steering wheel and stores 2, so the preference names the scheme for the next press,
// not the one in use.
constexpr std::array<ControlStep, 3> kControlCycle{{
    {0, engine::ControlScheme::TouchButtons, 1},
    {1, engine::ControlScheme::SteeringWheel, 2},
    {2, engine::ControlScheme::Tilt, 0},
}};

constexpr const char* kControlKey = "control";
constexpr const char* kMenuScene = "MainMenu";

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  object->setActive(active);
}

// Hides the slider's whole scene object, so the routines below can switch sliders and plain
// objects with the same call.
void setActive(const engine::Ref<engine::Slider>& slider, bool active) {
  slider->sceneObject().setActive(active);
}

}  // namespace

const engine::ComponentType& UIManager::componentType() {
  using U = UIManager;
  static const engine::ComponentType type = engine::ComponentType::define<U>("UIManager")
                                                .base(engine::Script::componentType())
                                                .executionOrder(-100)
                                                .field("completePanel", &U::completePanel)
                                                .field("driveCanvas", &U::driveCanvas)
                                                .field("joyStick", &U::joyStick)
                                                .field("joyStickfirst", &U::joyStickfirst)
                                                .field("doneButton", &U::doneButton)
                                                .field("Joystick02", &U::Joystick02)
                                                .field("Joystick01", &U::Joystick01)
                                                .field("blackscreen", &U::blackscreen)
                                                .field("upscreen", &U::upscreen)
                                                .field("downscreen", &U::downscreen)
                                                .field("cutseen2", &U::cutseen2)
                                                .field("playBtn", &U::playBtn)
                                                .field("arrow", &U::arrow)
                                                .field("arrowSecond", &U::arrowSecond)
                                                .field("joystickleft", &U::joystickleft)
                                                .field("joystickright", &U::joystickright)
                                                .field("pausePanel", &U::pausePanel)
                                                .field("levelFaild", &U::levelFaild)
                                                .field("loading", &U::loading)
                                                .field("unLoadSlider", &U::unLoadSlider)
                                                .field("unLoadSlider1", &U::unLoadSlider1)
                                                .field("sliderAnimation", &U::sliderAnimation)
                                                .field("completeAnimation", &U::completeAnimation)
                                                .field("unLoadDumper", &U::unLoadDumper)
                                                .field("unLoadDumper1", &U::unLoadDumper1)
                                                .field("concreatEnable", &U::concreatEnable)
                                                .field("victoryPanel", &U::victoryPanel)
                                                .field("TraficJam", &U::TraficJam)
                                                .field("earthMoverUP", &U::earthMoverUP)
                                                .field("earthMoverUP1", &U::earthMoverUP1)
                                                .field("buketDown", &U::buketDown)
                                                .field("buketDown1", &U::buketDown1)
                                                .field("RightSlider", &U::RightSlider)
                                                .field("LeftSlider", &U::LeftSlider)
                                                .field("RightSlider1", &U::RightSlider1)
                                                .field("LeftSlider1", &U::LeftSlider1)
                                                .field("RightSlider2", &U::RightSlider2)
                                                .field("gassInput", &U::gassInput)
                                                .field("concreateFall", &U::concreateFall)
                                                .field("FTCamer", &U::FTCamer)
                                                .field("ftCamBack", &U::ftCamBack)
                                                .field("SFCamera", &U::SFCamera)
                                                .field("SFBCamera", &U::SFBCamera)
                                                .field("TFCamera", &U::TFCamera)
                                                .field("CamerEnd", &U::CamerEnd)
                                                .field("Dust", &U::Dust)
                                                .field("Dust1", &U::Dust1)
                                                .field("dustDummy", &U::dustDummy)
                                                .field("secondBuildsor", &U::secondBuildsor)
                                                .field("secondColider", &U::secondColider)
                                                .field("secondTrigger", &U::secondTrigger)
                                                .field("levelText", &U::levelText)
                                                .field("isWon", &U::isWon)
                                                .field("isFailed", &U::isFailed)
                                                .operation("CompleteLevel", &U::CompleteLevel)
                                                .operation("BlackScreen", &U::BlackScreen)
                                                .operation("Pause", &U::Pause)
                                                .operation("Resume", &U::Resume)
                                                .operation("Restart", &U::Restart)
                                                .operation("LevelFailed", &U::LevelFailed)
                                                .operation("Home", &U::Home)
                                                .operation("Next", &U::Next)
                                                .operation("ChangeControl", &U::ChangeControl)
                                                .operation("LinkGame", &U::LinkGame)
                                                .operation("BackSlider", &U::BackSlider)
                                                .operation("BackSlider1", &U::BackSlider1)
                                                .operation("FallingConcreate", &U::FallingConcreate)
                                                .operation("AramUp", &U::AramUp)
                                                .operation("AramUp1", &U::AramUp1)
                                                .operation("DownBukket1", &U::DownBukket1)
                                                .operation("DownBukket2", &U::DownBukket2)
                                                .operation("ConcreateDone", &U::ConcreateDone)
                                                .operation("JoySetickSet", &U::JoySetickSet)
                                                .done();
  return type;
}

void UIManager::awake() {
  // The first one to wake keeps the place; another leaves both references alone. They must be set
  // together, since they give the same object under two types.
  if (instance) return;
  instance = engine::Ref<UIManager>(this);
  LevelScreens::instance = engine::Ref<LevelScreens>(this);
}

void UIManager::start() {
  // Completion times are measured from here, not from the engine's start.
  startedAt_ = engine().time().time();
  char text[16];
  // selectedLevel counts from 0, so the first level is shown as 01.
  std::snprintf(text, sizeof text, "%02d", GameManager::instance->selectedLevel + 1);
  levelText->setText(text);
}

// --- What the level set-up switches ---

void UIManager::showDriveControls(bool shown) {
  setActive(driveCanvas, shown);
}

void UIManager::showSecondArrow() {
  // The two arrows are swapped together, so that only one points the way.
  setActive(arrow, false);
  setActive(arrowSecond, true);
}

void UIManager::hideOpeningShot() {
  setActive(cutseen2, false);
}

void UIManager::hideTrafficJam() {
  setActive(TraficJam, false);
}

void UIManager::showPlayButton() {
  setActive(playBtn, true);
}

// --- Screens ---

void UIManager::CompleteLevel() {
  // Reached from the finishing zone and from two of the routines below, so it may be called again
  // after the level is decided; a failed level cannot then be won, nor the victory run twice.
  if (isWon || isFailed) return;
  isWon = true;
  // Taken before the victory panel's 3 s, which therefore do not count in the player's time.
  // LevelTimes reads it later, when its object is shown.
  completedAt_ = engine().time().time() - startedAt_;
  startRoutine(Victroy());
}

void UIManager::BlackScreen() {
  startRoutine(ScreenBlack());
}

void UIManager::Pause() {
  setVolume(0.0f);
  // Remembered only by the first Pause. A second one before Resume would find the controls already
  // hidden and lose the state to go back to.
  if (!drivingBeforePause_) drivingBeforePause_ = driveCanvas->activeSelf();
  setActive(driveCanvas, false);
  setActive(pausePanel, true);
  // With game time stopped, the frame delta is 0, so Timer and ScreenFade hold where they are.
  engine().time().setTimeScale(0.0);
  offerInterstitialAndBanners();
}

void UIManager::Resume() {
  setVolume(1.0f);
  engine().time().setTimeScale(1.0);
  // A Resume with no Pause before it shows the controls. Clearing the memory afterwards lets the
  // next Pause record afresh.
  setActive(driveCanvas, drivingBeforePause_.value_or(true));
  drivingBeforePause_.reset();
  setActive(pausePanel, false);
  hideBanners();
}

void UIManager::Restart() {
  // A restart from the pause panel begins with volume and time scale both at 0, so both are put
  // back before the scene is loaded again.
  setVolume(1.0f);
  engine().time().setTimeScale(1.0);
  engine::SceneManager::of(engine()).loadScene(
      engine::SceneManager::of(engine()).activeSceneBuildIndex());
  setActive(pausePanel, false);
  setActive(driveCanvas, true);
  hideBanners();
}

void UIManager::LevelFailed() {
  // A win stands even if the clock runs out during the victory panel.
  if (isWon) return;
  setActive(levelFaild, true);
  // The timer keeps asking while its last runs end; the failure's ad is offered once.
  if (isFailed) return;
  isFailed = true;
  offerInterstitialAndBanners();
}

void UIManager::Home() {
  setVolume(1.0f);
  showBanners();
  engine::SceneManager::of(engine()).loadScene(kMenuScene);
}

void UIManager::Next() {
  const GameManager& game = *GameManager::instance;
  // A mode without a level list moves nowhere and only brings the banners up.
  if (const std::vector<LevelInfos>* levels = game.levelsOf(CommonInfos::curruntMode)) {
    // The size is made an int before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number. With 5 levels, index 3 moves on and index 4 goes to the menu.
    if (game.selectedLevel < static_cast<int>(levels->size()) - 1) {
      ++CommonInfos::currentLevel;
      // Showing the loading object is all that happens here on the way to the next level; no scene
      // load is called in this branch.
      setActive(loading, true);
    } else {
      engine::SceneManager::of(engine()).loadScene(kMenuScene);
    }
  }
  showBanners();
}

void UIManager::ChangeControl() {
  auto& preferences = engine::Preferences::of(engine());
  const int read = preferences.getInt(kControlKey);
  // A stored value outside 0 to 2 matches no row and leaves both scheme and preference as they
  // are.
  for (const ControlStep& step : kControlCycle) {
    if (step.read != read) continue;
    engine::VehicleKit::of(engine()).setControlScheme(step.applied);
    preferences.setInt(kControlKey, step.stored);
    return;
  }
}

void UIManager::LinkGame(const std::string& linkUrl) {
  engine::LinkOpener::of(engine()).open(linkUrl);
}

// Shows the victory panel for 3 s, then the complete panel. isWon and the completion time are set
// before this routine starts, as LevelTimes needs when the complete panel appears. Progress is
// saved at that point too, not at the moment of the win.
engine::Routine UIManager::Victroy() {
  setActive(driveCanvas, false);
  setActive(victoryPanel, true);
  co_await engine::wait(3);
  setActive(victoryPanel, false);
  setActive(completePanel, true);
  saveProgress();
  offerInterstitialAndBanners();
}

engine::Routine UIManager::ScreenBlack() {
  setActive(blackscreen, true);
  // Equal to the default holdSeconds of ScreenFade. Change one and the other must follow, or the
  // fade out will no longer end just as the screen is hidden.
  co_await engine::wait(3);
  setActive(blackscreen, false);
}

void UIManager::saveProgress() {
  // Each mode has its own key. With 4 stored, winning level 4 stores 5, while winning level 2
  // again leaves 4.
  const std::string key = playedLevelKey(CommonInfos::curruntMode);
  auto& preferences = engine::Preferences::of(engine());
  // Only the newest unlocked level moves the progress on; winning an older one keeps it.
  if (preferences.getInt(key) == CommonInfos::currentLevel)
    preferences.setInt(key, CommonInfos::currentLevel + 1);
}

void UIManager::offerInterstitialAndBanners() {
  // A game without an AdsManager goes on with no ads; the two helpers below make the same test.
  if (!AdsManager::instance) return;
  AdsManager& ads = *AdsManager::instance;
  ads.showAdmobInterstitial();
  ads.showAdMobBannerTopRight();
  ads.showAdMobRectangleBannerBottomLeft();
}

void UIManager::showBanners() {
  if (!AdsManager::instance) return;
  AdsManager::instance->showAdMobBannerTopRight();
  AdsManager::instance->showAdMobRectangleBannerBottomLeft();
}

void UIManager::hideBanners() {
  if (!AdsManager::instance) return;
  AdsManager::instance->hideAdmobTopRightBanner();
  AdsManager::instance->hideAdmobBottomLeftBanner();
}

void UIManager::setVolume(float volume) {
  engine::AudioSystem::of(engine()).setListenerVolume(volume);
}

// --- Machine-operation prompts ---

bool UIManager::holds(const engine::Ref<engine::Slider>& slider, float value) {
  // An exact float comparison is enough for the values asked about, 0 and 22, which a float holds
  // exactly. A slider resting at 21.9 does not count, so its travel must be able to reach the
  // value.
  return slider->value() == value;
}

void UIManager::BackSlider() {
  // Here the step is due when the slider is at 0, where the arm, bucket and concrete operations
  // below look for 22.
  if (holds(LeftSlider, 0.0f)) startRoutine(Cambak1());
}

void UIManager::BackSlider1() {
  if (holds(LeftSlider1, 0.0f)) startRoutine(camBack2());
}

void UIManager::FallingConcreate() {
  if (holds(concreateFall, 22.0f)) startRoutine(FallConcrete());
}

void UIManager::AramUp() {
  if (holds(earthMoverUP, 22.0f)) startRoutine(UpAram());
}

void UIManager::AramUp1() {
  if (holds(earthMoverUP1, 22.0f)) startRoutine(UpAram1());
}

void UIManager::DownBukket1() {
  if (holds(buketDown, 22.0f)) startRoutine(DownBuket());
}

void UIManager::DownBukket2() {
  startRoutine(secondDownBuket());
}

void UIManager::ConcreateDone() {
  if (holds(unLoadSlider1, 22.0f)) startRoutine(DoneConcreate());
}

void UIManager::JoySetickSet() {
  startRoutine(setjoystick());
}

void UIManager::backOffSecondExcavator() {
  auto& excavator = *GameManager::instance->secondExcevator;
  // The new drag stays after the camera routine ends; nothing in this class sets it back.
  engine::requireComponent<engine::RigidBody>(excavator, "secondExcevator").setDrag(0.1f);
}

void UIManager::resetFollowCamera() {
  auto& camera = *GameManager::instance->driveCamera;
  engine::requireComponent<engine::FollowCamera>(camera, "driveCamera").reset();
}

void UIManager::enableAnimation(const engine::Ref<engine::SceneObject>& object, const char* field) {
  engine::requireComponent<engine::AnimationController>(*object, field).setEnabled(true);
}

engine::Routine UIManager::Cambak1() {
  // The new camera goes on before the old one goes off, so there is no moment with neither.
  // camBack2 keeps the same order.
  setActive(ftCamBack, true);
  setActive(FTCamer, false);
  setActive(LeftSlider, false);
  backOffSecondExcavator();
  co_await engine::wait(4);
  resetFollowCamera();
  // The follow camera is reset half a second before ftCamBack goes off, giving it that time to run
  // from its new state. The play button appears 4.5 s after the start.
  co_await engine::wait(0.5);
  setActive(ftCamBack, false);
  setActive(playBtn, true);
}

engine::Routine UIManager::camBack2() {
  setActive(SFBCamera, true);
  setActive(SFCamera, false);
  setActive(LeftSlider1, false);
  backOffSecondExcavator();
  co_await engine::wait(5);
  // Unlike in Cambak1, the reset, the camera going off and the play button all come in one step, 5
  // s after the start.
  resetFollowCamera();
  setActive(SFBCamera, false);
  setActive(playBtn, true);
}

engine::Routine UIManager::FallConcrete() {
  setActive(concreateFall, false);
  co_await engine::wait(2);
  // The driving controls come back only here, 2 s after the slider has gone.
  setActive(driveCanvas, true);
}

engine::Routine UIManager::UpAram() {
  // Not a coroutine itself: it passes on the routine that raiseArm makes, and AramUp starts it.
  // UpAram1 does the same for the second machine.
  return raiseArm(earthMoverUP, buketDown);
}

engine::Routine UIManager::UpAram1() {
  return raiseArm(earthMoverUP1, buketDown1);
}

// Both references are taken by value, so the coroutine keeps its own copies across the waits. The
// arm's slider goes after 1 s and the bucket's appears after 2 s, so the player has one of them at
// a time.
engine::Routine UIManager::raiseArm(engine::Ref<engine::Slider> arm,
                                    engine::Ref<engine::Slider> bucket) {
  co_await engine::wait(1);
  setActive(arm, false);
  co_await engine::wait(1);
  setActive(bucket, true);
}

// Counted from the start: dust at 1 s, black screen at 8 s, the swap of objects at 9 s, and the
// clearing up at 12 s, a second after the black has gone.
engine::Routine UIManager::DownBuket() {
  co_await engine::wait(1);
  enableAnimation(Dust, "Dust");
  setActive(buketDown, false);
  co_await engine::wait(7);
  // Started beside this routine, not awaited, so the swap below falls 1 s into the 3 s of black
  // and is hidden by it. Awaiting it would put the swap after the screen had cleared.
  startRoutine(ScreenBlack());
  co_await engine::wait(1);
  setActive(secondBuildsor, true);
  GameManager::instance->player->setActive(false);
  // The collider and the trigger come on in the same step as the new building, so the next stage
  // is ready when the screen clears.
  engine::requireComponent<engine::BoxCollider>(*secondColider, "secondColider").setEnabled(true);
  setActive(secondTrigger, true);
  setActive(dustDummy, true);
  setActive(playBtn, true);
  co_await engine::wait(3);
  setActive(earthMoverUP, false);
  setActive(Dust, false);
}

engine::Routine UIManager::secondDownBuket() {
  co_await engine::wait(1);
  enableAnimation(Dust1, "Dust1");
  setActive(buketDown1, false);
  co_await engine::wait(5);
  // Comes 6 s after the start. If the level was decided in the meantime, CompleteLevel returns
  // without doing anything.
  CompleteLevel();
}

engine::Routine UIManager::DoneConcreate() {
  // The slider stays in view for 2.5 s, then goes as the animation starts; 6 s later, 8.5 s in
  // all, the level is completed.
  co_await engine::wait(2.5);
  enableAnimation(concreatEnable, "concreatEnable");
  setActive(unLoadSlider1, false);
  co_await engine::wait(6);
  CompleteLevel();
}

engine::Routine UIManager::setjoystick() {
  co_await engine::wait(2.5);
  setActive(Joystick01, false);
  // For this second neither joystick is shown; the second one then arrives together with the done
  // button and the lower screen, 3.5 s after the start.
  co_await engine::wait(1);
  setActive(Joystick02, true);
  setActive(doneButton, true);
  setActive(downscreen, true);
}

}  // namespace game
