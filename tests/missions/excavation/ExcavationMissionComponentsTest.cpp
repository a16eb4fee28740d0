#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/excavation/ExcavationMissionComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order,
// and the operations that bindings and delayed invocations reach by name.
TEST(ExcavationMissionComponents, EachZonePublishesItsFieldsAndOperations) {
  struct Expected {
    const char* type;
    const char* fields;
    const char* operations;
  };
  const std::vector<Expected> zones{
      {"StonePick",
       "excevator, pickTrigger, dropTrigger, effect, stone, stone1, mainstone, stoneInClaw, "
       "stonedrop, stonedrop1, pick, fairs, secondStone",
       "none"},
      {"PostionChange", "dummyDumper, excevator, ExcevatorPostion, dumperToExcevator", "none"},
      {"ExcevatorPostion", "excevatorPos, excevator, fristtrigerOn", "none"},
      {"PlayerChange", "excavator2, dummyDumpster, secondTrigger, excavatorDummy, second", "none"},
      {"LoadVehicals",
       "cutter, secondTrigger, dummytruck, maintruck, loadToSeen, EndPoint, firstTrigger", "none"},
      {"TrailerAttech", "dummyPlayer, Animation, Excivater", "none"},
      {"UnloadTrigger", "sliderAnimation", "none"},
      {"UnLoadSec", "", "none"},
      {"CompleteTrigger", "i", "done"},
      {"StartConstruction", "firstTrack, secondTrack", "none"},
      {"BuildTrigger", "playerConstruction, endSeen, buildOn, buildOf", "none"},
      {"BridgeBuilding", "bridgeDummy, bridge, cameraEnd, endAnimation", "none"},
      {"BridgeCutter", "effect", "Won"},
      {"CaveCutting", "effect", "none"},
      {"ConcreteFilling",
       "dummyTruck, moveBtn, firstCame, StartCam, Second, threeCam, pailer, pailer1, pailer2, "
       "woodpailer, woodpailer1, fillSlider, first, second, third",
       "Move"},
      {"FillingConcreate", "playerPostion, concreateCam, fullAnimation, concreate, startRoad",
       "none"},
      {"ConcreateFill", "", "none"},
  };
  engine::ComponentRegistry registry;
  registerExcavationMissionComponents(registry);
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
