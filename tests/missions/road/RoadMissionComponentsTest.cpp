#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/road/RoadMissionComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order,
// and the operations that bindings and delayed invocations reach by name.
TEST(RoadMissionComponents, EachZonePublishesItsFieldsAndOperations) {
  struct Expected {
    const char* type;
    const char* fields;
    const char* operations;
  };
  const std::vector<Expected> zones{
      {"CollectGrass", "grassAnimator, secondBuildsor", "none"},
      {"PicRoad", "roadAnimator", "none"},
      {"RoadMaping", "mapAni", "none"},
      {"StartRoad", "", "none"},
      {"StartRoller", "grassAnimator, working, lastTriggerTime, delayTime", "none"},
      {"PostionFAst",
       "postionrest, postionChange, Complete, CompleteTimeLine, first, second, Arrow, Comp",
       "none"},
      {"PostionReset", "first, sencond, SecondArrow, SecondPostion", "none"},
  };
  engine::ComponentRegistry registry;
  registerRoadMissionComponents(registry);
  for (const Expected& e : zones) {
    SCOPED_TRACE(e.type);
    const engine::ComponentType* type = registry.find(e.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->creatable());
    EXPECT_EQ(type->fieldNames(), std::string("enabled") + (*e.fields ? ", " : "") + e.fields);
    EXPECT_EQ(type->operationNames(), e.operations);
  }
}

}  // namespace
}  // namespace game
