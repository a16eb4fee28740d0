#include "engine/graphics/PoseSystem.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Posed.h"

namespace engine {

PoseSystem& PoseSystem::of(Engine& engine) {
  return engine.service<PoseSystem>();
}

void PoseSystem::add(Posed& posed) {
  // A run that draws nothing never poses, and so never sweeps: the gone are dropped here
  // before the list would grow.
  if (posed_.size() == posed_.capacity()) dropGone();
  posed_.emplace_back(posed);
}

void PoseSystem::poseAll() {
  bool anyGone = false;
  for (const Ref<Posed>& ref : posed_) {
    Posed* posed = ref.get();
    if (!posed) {
      anyGone = true;
    } else if (posed->isActiveAndEnabled()) {
      posed->pose();
    }
  }
  if (anyGone) dropGone();
}

void PoseSystem::dropGone() {
  std::erase_if(posed_, [](const Ref<Posed>& ref) { return !ref; });
}

}  // namespace engine
