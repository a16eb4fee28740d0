#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "rigs/StickDirection.h"
#include "rigs/WorkedRig.h"

namespace engine {
class Engine;
}

namespace game {

/// The machine rigs of an engine, asked which one the player is working and what its
/// controls do. Only a rig that is enabled on an active object counts. Nothing here
/// allocates once the rigs are in. Get it with WorkedRigs::of(engine).
class WorkedRigs : public engine::EngineService {
 public:
  explicit WorkedRigs(engine::Engine& engine);

  static WorkedRigs& of(engine::Engine& engine);

  /// The first counting rig (in creation order) whose controls are all on screen, or
  /// nullptr.
  WorkedRig* worked() const;
  /// What pushing `joystick` towards `direction` does, by the first counting rig whose
  /// controls are on screen and that uses that push; nullptr when none does.
  const char* stickLabel(std::string_view joystick, StickDirection direction) const;

  /// Called by rigs as they attach.
  void add(WorkedRig& rig);

 private:
  std::vector<engine::Ref<WorkedRig>> rigs_;
};

}  // namespace game
