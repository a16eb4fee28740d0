#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "missions/trees/TreeMissionComponents.h"
#include "support/ScriptTables.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order; none takes
// an operation.
TEST(TreeMissionComponents, EachZonePublishesItsFieldsInOrder) {
  const std::vector<test::ScriptTable> zones{
      {"CuttingStartPoint", "mainLoder, TreeOn", "none"},
      {"CuttingPoing", "cutter, CamCut", "none"},
      {"TreeCutting", "cutter, Effect, Original", "none"},
      {"TreeCutting2", "cutter, Effect, Original", "none"},
      {"LastTreeCutting", "cutter, Effect, Original", "none"},
  };
  engine::ComponentRegistry registry;
  registerTreeMissionComponents(registry);
  test::expectScriptTables(registry, zones);
}

}  // namespace
}  // namespace game
