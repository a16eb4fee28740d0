/*
 * Joins the engine's systems for as long as it lives and, in afterTimers(), has each enabled ram
 * on an active object follow its joints.
 */
#include "engine/graphics/RamSystem.h"

#include "engine/core/Engine.h"
#include "engine/graphics/HydraulicRam.h"

namespace engine {

RamSystem::RamSystem(Engine& engine) : engine_(engine) {
  engine.addSystem(*this);
}

RamSystem::~RamSystem() {
  engine_.removeSystem(*this);
}

RamSystem& RamSystem::of(Engine& engine) {
  return engine.service<RamSystem>();
}

void RamSystem::add(HydraulicRam& ram) {
  rams_.emplace_back(ram);
}

void RamSystem::afterTimers(double) {
  bool anyGone = false;
  for (const Ref<HydraulicRam>& ref : rams_) {
    HydraulicRam* ram = ref.get();
    if (!ram) {
      anyGone = true;
    } else if (ram->isActiveAndEnabled()) {
      ram->follow();
    }
  }
  // Erased after the loop, as erasing inside it would invalidate the iteration; the remaining rams
  // keep their order.
  if (anyGone) std::erase_if(rams_, [](const auto& ref) { return !ref; });
}

}  // namespace engine
