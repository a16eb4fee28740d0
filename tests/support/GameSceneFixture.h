/*
 * Gives tests a wired game scene without loading one from data. The constructor clears state that
 * outlives a single test, then the test calls build(), which creates the managers, fills their
 * fields and lets the caller adjust the GameManager. The accessors follow the pointers and level
 * lists that build() fills, so they may be used only after it.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/EngineFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"
#include "screens/UIManager.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game::test {

/// A game scene built in code: a UIManager whose every field is a fresh object (sliders
/// 0..22 in whole numbers), a GameManager with a follow camera, a truck, the two mode
/// environments and `bridgeLevels` / `roadLevels` levels, each a root and a vehicle whose
/// car controller starts disabled. The managers are added in the wrong order on purpose:
/// execution order must still wake UIManager first.
class GameSceneTest : public engine::test::EngineTest {
 protected:
  // These values are static and would carry over from the previous test in the same process, so
  // they are cleared before any new manager exists.
  GameSceneTest() {
    CommonInfos::restoreInitialValues();
    UIManager::instance.reset();
    GameManager::instance.reset();
    AdsManager::instance.reset();
  }

  /// Builds the scene; `configure` may change the GameManager before anything wakes.
  template <class F>
  void build(F&& configure, int bridgeLevels = 8, int roadLevels = 11) {
    // Declared first, so it is destroyed last: the batch stays open until the fields are wired and
    // configure has run. Creating the managers outside it could let them wake with empty
    // references.
    engine::Engine::LoadBatch batch(engine_);
    game = &object("GameManager").addComponent<GameManager>();
    ui = &object("UIManager").addComponent<UIManager>();
    wireScreens();
    wireSetUp(bridgeLevels, roadLevels);
    configure(*game);
  }
  void build() {
    build([](GameManager&) {});
  }

  // Names need not be unique; the wiring below reuses "screen", "slider" and "setUp", so tests
  // should reach objects through the manager fields.
  engine::SceneObject& object(const std::string& name) { return engine_.createObject(name); }
  // Reads the object's own active flag, so an object under an inactive parent can still count as
  // shown. The reference must be set.
  bool shown(const engine::Ref<engine::SceneObject>& o) const { return o->activeSelf(); }
  bool shown(const engine::Ref<engine::Slider>& s) const { return s->sceneObject().activeSelf(); }
  engine::FollowCamera& camera() {
    return *game->driveCamera->getComponent<engine::FollowCamera>();
  }
  // The level is a zero-based index with no range check: with the default 8 bridge levels, 0 to 7
  // are valid.
  engine::SceneObject& levelRoot(Modes mode, int level) { return *levels(mode)[level].Level; }
  engine::SceneObject& vehicle(Modes mode, int level) { return *levels(mode)[level].player; }
  // Every mode other than RoadMode gets the bridge list. The result is a reference, so a change
  // made through it reaches the GameManager's own records.
  std::vector<LevelInfos>& levels(Modes mode) {
    return mode == Modes::RoadMode ? game->roadModeLevelInfos : game->bridgeModeLevelInfos;
  }
  // The object must carry the component, as those made by machine() do; the pointer is
  // dereferenced unchecked.
  static engine::CarController& car(engine::SceneObject& o) {
    return *o.getComponent<engine::CarController>();
  }
  static engine::RigidBody& body(engine::SceneObject& o) {
    return *o.getComponent<engine::RigidBody>();
  }

  // Both stay null until build() runs.
  UIManager* ui = nullptr;
  GameManager* game = nullptr;

 private:
  using U = UIManager;
  // Pointers to members let one loop fill all these fields. The array's type is deduced, so its
  // entries must share one field type, which is why sliders have their own table. An object field
  // missing here stays unset unless it is wired separately.
  static constexpr std::array kObjects{
      &U::completePanel,   &U::driveCanvas,       &U::joyStick,      &U::joyStickfirst,
      &U::doneButton,      &U::Joystick02,        &U::Joystick01,    &U::blackscreen,
      &U::upscreen,        &U::downscreen,        &U::cutseen2,      &U::playBtn,
      &U::arrow,           &U::arrowSecond,       &U::joystickleft,  &U::joystickright,
      &U::pausePanel,      &U::levelFaild,        &U::loading,       &U::unLoadSlider,
      &U::sliderAnimation, &U::completeAnimation, &U::unLoadDumper,  &U::unLoadDumper1,
      &U::concreatEnable,  &U::victoryPanel,      &U::TraficJam,     &U::gassInput,
      &U::FTCamer,         &U::ftCamBack,         &U::SFCamera,      &U::SFBCamera,
      &U::TFCamera,        &U::CamerEnd,          &U::Dust,          &U::Dust1,
      &U::dustDummy,       &U::secondBuildsor,    &U::secondColider, &U::secondTrigger};
  static constexpr std::array kSliders{&U::unLoadSlider1, &U::earthMoverUP, &U::earthMoverUP1,
                                       &U::buketDown,     &U::buketDown1,   &U::RightSlider,
                                       &U::LeftSlider,    &U::RightSlider1, &U::LeftSlider1,
                                       &U::RightSlider2,  &U::concreateFall};

  void wireScreens() {
    // Each pass creates a separate object, so hiding one field's object leaves the others as they
    // were.
    for (auto field : kObjects)
      (ui->*field) = engine::Ref<engine::SceneObject>(object("screen"));
    for (auto field : kSliders) {
      auto& slider = object("slider").addComponent<engine::Slider>();
      slider.setMaxValue(22);
      slider.setWholeNumbers(true);
      (ui->*field) = engine::Ref<engine::Slider>(slider);
    }
    // Needs the objects from the first loop, so it must come after it. The controllers start
    // disabled, which lets a test notice when game code enables one.
    for (auto* o : {&*ui->Dust, &*ui->Dust1, &*ui->concreatEnable})
      o->addComponent<engine::AnimationController>().setEnabled(false);
    ui->secondColider->addComponent<engine::BoxCollider>().setEnabled(false);
    ui->levelText =
        engine::Ref<engine::TextLabel>(object("levelText").addComponent<engine::TextLabel>());
  }

  void wireSetUp(int bridgeLevels, int roadLevels) {
    // The follow camera added here is the one camera() dereferences.
    game->driveCamera = object("driveCamera");
    game->driveCamera->addComponent<engine::FollowCamera>();
    game->truck = machine("truck");
    game->secondExcevator = machine("secondExcevator");
    // Plain objects without added components are enough for these fields.
    for (auto field :
         {&GameManager::brokeline, &GameManager::broke1st, &GameManager::arrow22,
          &GameManager::firstTime, &GameManager::SecondDumpster, &GameManager::afterSeen,
          &GameManager::bridgeScene, &GameManager::roadScene, &GameManager::Trfficlight})
      game->*field = object("setUp");
    addLevels(game->bridgeModeLevelInfos, bridgeLevels);
    addLevels(game->roadModeLevelInfos, roadLevels);
  }

  // Both modes use the same names and times, so "level 0" exists twice when each has a level.
  void addLevels(std::vector<LevelInfos>& list, int count) {
    for (int i = 0; i < count; ++i) {
      LevelInfos record;
      record.Level = object("level " + std::to_string(i));
      record.Level->setActive(false);
      // The vehicle is created apart from the level root, not as its child, so deactivating the
      // root does not deactivate it.
      record.player = machine("player " + std::to_string(i));
      // A different time per level shows which record was used: index 3 gives 103 seconds.
      record.timeInSeconds = 100.0f + static_cast<float>(i);
      list.push_back(record);
    }
  }

  // Supplies the body and controller that body() and car() expect.
  engine::SceneObject& machine(const std::string& name) {
    auto& o = object(name);
    o.addComponent<engine::RigidBody>();
    o.addComponent<engine::CarController>().setEnabled(false);
    return o;
  }
};

}  // namespace game::test
