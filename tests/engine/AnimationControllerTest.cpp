/*
 * Checks the trigger flags of an animation controller that has no clips and runs no frames, so the
 * calls alone change them: setting raises a flag, while consuming or resetting clears it.
 */
#include "engine/animation/AnimationController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

TEST(AnimationControllerTest, TriggerStaysSetUntilConsumedOrReset) {
  const test::TemporaryDirectory dataDir{"cg-animation-test"};
  Engine engine({.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false});
  auto& animation = engine.createObject("Bucket").addComponent<AnimationController>();

  EXPECT_FALSE(animation.consumeTrigger("Dig"));
  animation.setTrigger("Dig");
  animation.setTrigger("Dig");  // triggers do not count up
  // A trigger and a bool of the same name are kept apart: raising one leaves the other false.
  EXPECT_FALSE(animation.getBool("Dig"));
  EXPECT_TRUE(animation.isTriggerSet("Dig"));
  EXPECT_TRUE(animation.consumeTrigger("Dig"));
  EXPECT_FALSE(animation.consumeTrigger("Dig"));

  animation.setTrigger("Dig");
  animation.resetTrigger("Dig");
  EXPECT_FALSE(animation.consumeTrigger("Dig"));
}

}  // namespace
}  // namespace engine
