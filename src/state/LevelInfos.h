#pragma once

#include "platform/engine/RecordType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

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
