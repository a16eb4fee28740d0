/*
 * Hands the type descriptors of the rig scripts, the work view and the wheel spin to the given
 * registry. Those of RoadRoaler, WorkView and WheelSpin live in function-local statics, so each is
 * built once, on first request.
 */
#include "rigs/RigsComponents.h"

#include "rigs/ArrowsAnimation.h"
#include "rigs/CuttingTreeStart.h"
#include "rigs/DumpsterController.h"
#include "rigs/EarthMoverControllar.h"
#include "rigs/ExcivtorControllar.h"
#include "rigs/RoadRoaler.h"
#include "rigs/WheelSpin.h"
#include "rigs/WorkView.h"

namespace game {

void registerRigsComponents(engine::ComponentRegistry& registry) {
  registry.add(ExcivtorControllar::componentType());
  registry.add(EarthMoverControllar::componentType());
  registry.add(RoadRoaler::componentType());
  registry.add(DumpsterController::componentType());
  registry.add(CuttingTreeStart::componentType());
  registry.add(ArrowsAnimation::componentType());
  registry.add(WorkView::componentType());
  registry.add(WheelSpin::componentType());
}

}  // namespace game
