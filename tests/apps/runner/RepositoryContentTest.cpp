#include <gtest/gtest.h>

#include "common/GameComponents.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "runner/HeadlessRunner.h"

namespace runner {
namespace {

// Every scene the game ships must load cleanly with the components the game registers.
TEST(RepositoryContent, EverySceneLoadsWithoutErrors) {
  engine::ComponentRegistry registry;
  game::registerGameComponents(registry);
  auto loaded = engine::Content::load(defaultContentDirectory(), std::move(registry));
  if (!loaded) FAIL() << loaded.errors().front().text();
  const auto& content = **loaded;
  ASSERT_GE(content.sceneCount(), 2);
  EXPECT_EQ(content.sceneName(0), "MainMenu");
  for (int i = 0; i < content.sceneCount(); ++i) {
    const auto result = engine::SceneLoader::read(content, i);
    EXPECT_TRUE(result) << result.errors().front().text();
  }
}

}  // namespace
}  // namespace runner
