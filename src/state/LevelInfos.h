#pragma once

#include "engine/core/RecordType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// One level of a mode, as the game scene lists it.
struct LevelInfos {
  /// Root of the level's content; inactive until the level is chosen.
  engine::Ref<engine::SceneObject> Level;
  /// The vehicle driven when the level begins (car controller and rigid body).
  engine::Ref<engine::SceneObject> player;
  /// Time limit, seconds.
  float timeInSeconds = 0.0f;

  static const engine::RecordType& recordType();
};

}  // namespace game
