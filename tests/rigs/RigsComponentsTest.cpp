#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ComponentType.h"
#include "rigs/RigsComponents.h"

namespace game {
namespace {

// Scene data builds the machines through these tables: every scene-filled field, in the
// machines' order, and the operations that sliders and invocations name.
TEST(RigsComponents, EachRigPublishesItsFieldsInOrderAndItsOperations) {
  struct Expected {
    const char* type;
    const char* fields;
    const char* operations;
  };
  const std::vector<Expected> rigs{
      {"ExcivtorControllar",
       "mainBody, firstArm, firstArmShaftHolder, secondArm, armShaft, armShaftHolder, bucket, "
       "bucketShafit, bucketHolder, audioSource, armRotateClip, endClip, secondArmRotation, "
       "bucketRotation, dumperPatch, _hexagon, speed",
       "none"},
      {"EarthMoverControllar",
       "speed, arms, armsShafits, armsHolder, bucket, bucketShafit, bucketHolder, audioSource, "
       "armRotateClip, upDownClip, endClip",
       "none"},
      {"RoadRoaler", "slider, slider1, Arms, shafit, holder, buket, shafat, holder2, rotationSpeed",
       "UpDown, buketUpDown, changer, buketchanger"},
      {"DumpsterController", "slider, dumpster, lid, object1, object2, rotationSpeed",
       "UpDown, changer"},
      {"CuttingTreeStart",
       "slider, TopShaffit, lid, hholder, treePostion, treePostion1, treePostion2, nextObject, "
       "nextObject1, rotationSpeed",
       "UpDown, changer"},
      {"ArrowsAnimation", "speed, material", "none"},
  };
  engine::ComponentRegistry registry;
  registerRigsComponents(registry);
  for (const Expected& e : rigs) {
    SCOPED_TRACE(e.type);
    const engine::ComponentType* type = registry.find(e.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->creatable());
    EXPECT_EQ(type->fieldNames(), std::string("enabled, ") + e.fields);
    EXPECT_EQ(type->operationNames(), e.operations);
  }
}

}  // namespace
}  // namespace game
