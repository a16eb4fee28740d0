/*
 * Checks the names under which the excavation zones publish their fields and operations, by
 * registering them in a fresh registry and comparing it with a written table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "missions/excavation/ExcavationMissionComponents.h"
#include "support/ScriptTables.h"

namespace game {
namespace {

// Scene data builds the zones through these tables: every scene-filled field, in order,
// and the operations that bindings and delayed invocations reach by name.
TEST(ExcavationMissionComponents, EachZonePublishesItsFieldsAndOperations) {
  // A row holds the zone's name, its fields in order and its operations, with the word none for a
  // zone that has no operation. The strings are data, so unusual spellings are kept letter for
  // letter, and a field renamed or moved in a zone needs the same change in its row. Move is what
  // a press of the pour button runs, and Won is what each cut of BridgeCutter schedules.
  const std::vector<test::ScriptTable> zones{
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
  test::expectScriptTables(registry, zones);
}

}  // namespace
}  // namespace game
