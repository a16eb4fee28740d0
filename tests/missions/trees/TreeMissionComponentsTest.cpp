#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/trees/TreeMissionComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order.
TEST(TreeMissionComponents, EachZonePublishesItsFieldsInOrder) {
  struct Expected {
    const char* type;
    const char* fields;
  };
  const std::vector<Expected> zones{
      {"CuttingStartPoint", "mainLoder, TreeOn"},      {"CuttingPoing", "cutter, CamCut"},
      {"TreeCutting", "cutter, Effect, Original"},     {"TreeCutting2", "cutter, Effect, Original"},
      {"LastTreeCutting", "cutter, Effect, Original"},
  };
  engine::ComponentRegistry registry;
  registerTreeMissionComponents(registry);
  for (const Expected& e : zones) {
    SCOPED_TRACE(e.type);
    const engine::ComponentType* type = registry.find(e.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->creatable());
    EXPECT_EQ(type->fieldNames(), std::string("enabled, ") + e.fields);
    EXPECT_EQ(type->operationNames(), "none");
  }
}

}  // namespace
}  // namespace game
