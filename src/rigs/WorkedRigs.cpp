/*
 * Keeps references to the attached rigs and answers queries by scanning them in the order they
 * were added, skipping rigs that are gone, disabled or without controls on screen.
 */
#include "rigs/WorkedRigs.h"

#include "engine/core/Engine.h"

namespace game {

namespace {

bool working(const WorkedRig* rig) {
  return rig && rig->isActiveAndEnabled() && rig->controlsShown();
}

}  // namespace

WorkedRigs::WorkedRigs(engine::Engine&) {}

WorkedRigs& WorkedRigs::of(engine::Engine& engine) {
  return engine.service<WorkedRigs>();
}

WorkedRig* WorkedRigs::worked() const {
  for (const engine::Ref<WorkedRig>& ref : rigs_) {
    if (WorkedRig* rig = ref.get(); working(rig)) return rig;
  }
  return nullptr;
}

const char* WorkedRigs::stickLabel(std::string_view joystick, StickDirection direction) const {
  for (const engine::Ref<WorkedRig>& ref : rigs_) {
    const WorkedRig* rig = ref.get();
    if (!working(rig)) continue;
    // A working rig without a label for this push does not end the search.
    if (const char* label = rig->stickLabel(joystick, direction)) return label;
  }
  return nullptr;
}

void WorkedRigs::add(WorkedRig& rig) {
  // Dead references are dropped only here, so the queries must tolerate them.
  std::erase_if(rigs_, [](const engine::Ref<WorkedRig>& r) { return !r; });
  rigs_.emplace_back(rig);
}

}  // namespace game
