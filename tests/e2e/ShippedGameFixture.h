#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "common/GameComponents.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "state/CommonInfos.h"

namespace game::test {

/// The game as it ships, played in process: its own content, 60 frames a second, every
/// logged error kept for the test to check.
class ShippedGameTest : public engine::test::EngineTest {
 protected:
  ShippedGameTest() {
    CommonInfos::restoreInitialValues();
    AdsManager::instance.reset();
    engine::ComponentRegistry registry;
    registerGameComponents(registry);
    auto content = engine::Content::load(CG_SHIPPED_CONTENT_DIR, registry);
    if (!content) {
      ADD_FAILURE() << content.errors().front().text();
      return;
    }
    engine::SceneManager::of(engine_).setContent(*content);
    engine_.errorLog().addListener([this](std::string_view m) { errors_.emplace_back(m); });
  }

  /// Loads the game scene at `level` of `mode`, as the level selection leaves it, and runs
  /// its first frame.
  void play(Modes mode, int level) {
    CommonInfos::curruntMode = mode;
    CommonInfos::currentLevel = level;
    const auto loaded = engine::SceneManager::of(engine_).loadNow(1);
    ASSERT_TRUE(loaded.empty()) << loaded.front();
    frames(1);
  }

  engine::SceneObject& object(std::string_view path) const {
    for (const auto& o : engine_.objects()) {
      if (o->path() == path) return *o;
    }
    throw std::runtime_error("no object " + std::string(path));
  }
  template <class T>
  T& component(std::string_view path) const {
    auto* found = object(path).getComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + std::string(path));
    return *found;
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  std::vector<std::string> errors_;
};

}  // namespace game::test
