#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "state/LevelInfos.h"
#include "state/Modes.h"

namespace game {

/// The level set-up of the game scene: when it wakes it reads the chosen mode and level,
/// switches the level's content and vehicle on, the other mode's environment off, sets the
/// follow camera and starts the level's opening. It also carries the references and
/// counters the missions share. Wakes after the level's screens (LevelScreens), which it
/// switches.
class GameManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The live set-up of the game scene; absent once its scene is unloaded.
  static inline engine::Ref<GameManager> instance =
      engine::Ref<GameManager>::named("GameManager.instance");

  engine::Ref<engine::SceneObject> driveCamera;
  engine::Ref<engine::SceneObject> truck;
  engine::Ref<engine::SceneObject> brokeline;
  engine::Ref<engine::SceneObject> broke1st;
  engine::Ref<engine::SceneObject> secondExcevator;
  engine::Ref<engine::SceneObject> arrow22;
  engine::Ref<engine::SceneObject> firstTime;
  engine::Ref<engine::SceneObject> SecondDumpster;
  engine::Ref<engine::SceneObject> afterSeen;
  /// Plays `levelIndex` of `selectedMode` whatever the menu chose.
  bool isTesting = false;
  int levelIndex = 0;
  Modes selectedMode = Modes::bridgeMode;
  std::vector<LevelInfos> bridgeModeLevelInfos;
  std::vector<LevelInfos> roadModeLevelInfos;
  /// The vehicle of the level in play.
  engine::Ref<engine::SceneObject> player;
  int selectedLevel = 0;
  /// Felled trees.
  int tree = 0;
  /// Shared by the concrete and road missions.
  int road = 0;
  engine::Ref<engine::SceneObject> bridgeScene;
  engine::Ref<engine::SceneObject> roadScene;
  engine::Ref<engine::SceneObject> Trfficlight;

  void awake() override;
  void start() override;

  /// The levels of `mode`, or null for a value outside the enumeration.
  const std::vector<LevelInfos>* levelsOf(Modes mode) const;
  /// The record of the level in play, or null when the mode's list has no such entry.
  const LevelInfos* selectedRecord() const;

 private:
  enum class Opening { None, CameraSet, cutseen3, startSecondLevel, TreeCutting };
  enum class Canvas { Keep, On, Off };
  struct SetUpRow;
  static const SetUpRow* findRow(Modes mode, int level);

  void registerInstance();
  void selectLevel();
  void activateLevel(const LevelInfos& record);
  void applyRow(const SetUpRow& row);
  void startOpening(Opening opening);
  void enablePlayerCar();
  void setCamera(float distance, float height);

  engine::Routine CameraSet();
  engine::Routine cutseen3();
  engine::Routine startSecondLevel();
  engine::Routine TreeCutting();
};

}  // namespace game
