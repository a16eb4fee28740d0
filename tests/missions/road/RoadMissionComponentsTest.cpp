#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "missions/road/RoadMissionComponents.h"
#include "support/ScriptTables.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order,
// and the operations that bindings and delayed invocations reach by name.
TEST(RoadMissionComponents, EachZonePublishesItsFieldsAndOperations) {
  const std::vector<test::ScriptTable> zones{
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
  test::expectScriptTables(registry, zones);
}

}  // namespace
}  // namespace game
