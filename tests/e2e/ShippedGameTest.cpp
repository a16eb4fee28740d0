#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "common/GameComponents.h"
#include "headless/CommandLine.h"
#include "platform/engine/Button.h"
#include "platform/engine/Content.h"
#include "platform/engine/EngineFixture.h"
#include "screens/Timer.h"
#include "screens/UIManager.h"
#include "state/CommonInfos.h"
#include "state/GameManager.h"

namespace game {
namespace {

// The game as it ships: its own content, played in process.
class ShippedLevelTest : public engine::test::EngineTest {
 protected:
  ShippedLevelTest() {
    CommonInfos::restoreInitialValues();
    AdsManager::instance.reset();
    engine::ComponentRegistry registry;
    registerGameComponents(registry);
    auto content = engine::Content::load(CG_SHIPPED_CONTENT_DIR, registry);
    if (auto* errors = std::get_if<std::vector<std::string>>(&content)) {
      ADD_FAILURE() << errors->front();
      return;
    }
    engine_.scenes().setContent(std::get<std::shared_ptr<const engine::Content>>(content));
    engine_.errorLog().addListener([this](std::string_view m) { errors_.emplace_back(m); });
  }

  engine::Button& button(std::string_view path) const {
    for (const auto& o : engine_.objects()) {
      if (o->path() == path && o->getComponent<engine::Button>())
        return *o->getComponent<engine::Button>();
    }
    throw std::runtime_error("no button " + std::string(path));
  }
  Timer& timer() const {
    for (const auto& o : engine_.objects()) {
      if (auto* t = o->getComponent<Timer>()) return *t;
    }
    throw std::runtime_error("no timer");
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  std::vector<std::string> errors_;
};

// Nobody plays: the limit runs out, the failure panel comes up and keeps coming up every
// frame while the timer runs, and Restart plays the level again from its full limit.
TEST_F(ShippedLevelTest, AnIdledLevelFailsAtItsLimitAndRestarts) {
  CommonInfos::curruntMode = Modes::bridgeMode;
  CommonInfos::currentLevel = 1;
  const auto loaded = engine_.scenes().loadNow(1);
  ASSERT_TRUE(loaded.empty()) << loaded.front();
  frames(1);
  const float limit = GameManager::instance->bridgeModeLevelInfos[1].timeInSeconds;
  ASSERT_GT(limit, 30.0f);
  EXPECT_FLOAT_EQ(timer().timeValue, limit - 1.0f / 60.0f);

  seconds(limit - 0.5);
  engine::SceneObject& failed = *UIManager::instance->levelFaild;
  EXPECT_FALSE(failed.activeSelf());
  seconds(0.6);
  ASSERT_TRUE(failed.activeSelf());
  for (int frame = 0; frame < 3; ++frame) {
    failed.setActive(false);
    frames(1);
    EXPECT_TRUE(failed.activeSelf()) << "the failure is called again every frame";
  }

  ASSERT_TRUE(button("Screens/LevelFaild/Restart").click());
  frames(2);
  EXPECT_FALSE(UIManager::instance->levelFaild->activeSelf());
  EXPECT_GT(timer().timeValue, limit - 0.1f);
  EXPECT_EQ(GameManager::instance->selectedLevel, 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace game
