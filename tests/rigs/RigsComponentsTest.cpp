/*
 * Pins down the component tables that registerRigsComponents publishes, by comparing them with a
 * written-out list of names, fields and operations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "rigs/RigsComponents.h"
#include "support/ScriptTables.h"

namespace game {
namespace {

// Scene data builds the machines through these tables: every scene-filled field, in the
// machines' order, and the operations that sliders and invocations name.
TEST(RigsComponents, EachRigPublishesItsFieldsInOrderAndItsOperations) {
  // Each row holds a component's name, its fields in order and its operations, with "none" where
  // it has no operations. The spellings are the published names, so correcting one here alone
  // makes the comparison fail; a renamed, added or reordered field has to change in both places.
  const std::vector<test::ScriptTable> rigs{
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
  // Starts empty and receives only the rigs' tables, so nothing registered elsewhere can satisfy a
  // row.
  engine::ComponentRegistry registry;
  registerRigsComponents(registry);
  test::expectScriptTables(registry, rigs);
}

}  // namespace
}  // namespace game
