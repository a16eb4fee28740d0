#include "desktop/HudRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "common/GameComponents.h"
#include "desktop/PlayerControls.h"
#include "headless/HeadlessRunner.h"
#include "headless/RunnerOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Slider.h"
#include "platform/engine/UiRect.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SceneView.h"
#include "platform/vehicle/GasPedal.h"
#include "screens/UIManager.h"
#include "support/CountingAllocator.h"

namespace desktop {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

/// The frame as drawn so far, RGB rows from the bottom.
std::vector<unsigned char> readPixels() {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

/// Share of the pixels in rows [top, bottom) (from the top) that differ between a and b.
double changedShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                    int top, int bottom, int left = 0, int right = kWidth) {
  std::size_t changed = 0;
  std::size_t total = 0;
  for (int y = top; y < bottom; ++y) {
    const int row = kHeight - 1 - y;
    for (int x = left; x < right; ++x) {
      const std::size_t i = (static_cast<std::size_t>(row) * kWidth + x) * 3;
      changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      ++total;
    }
  }
  return static_cast<double>(changed) / static_cast<double>(total);
}

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

class HudRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("cg-hud-test-" + std::to_string(seed()));
    render::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    auto opened = render::GlContext::open(settings);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<render::GlContext>>(opened))
        << std::get<std::string>(opened);
    context_ = std::move(std::get<std::unique_ptr<render::GlContext>>(opened));
    auto made = render::SceneRenderer::create();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<render::SceneRenderer>>(made));
    renderer_ = std::move(std::get<std::unique_ptr<render::SceneRenderer>>(made));
    auto hud = HudRenderer::create(context_->window());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<HudRenderer>>(hud))
        << std::get<std::string>(hud);
    hud_ = std::move(std::get<std::unique_ptr<HudRenderer>>(hud));
  }
  void TearDown() override {
    hud_.reset();
    renderer_.reset();
    context_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  /// Runs `scene` for `frames` frames in the window, calling `hook` with the engine and
  /// the frame's number (from 1) after each frame's events were handled.
  void play(const char* scene, int frames, const std::function<void(engine::Engine&, int)>& hook) {
    headless::RunnerOptions options;
    options.content = CG_SHIPPED_CONTENT_DIR;
    options.dataDir = dir_ / "data";
    options.scene = scene;
    options.frames = static_cast<std::uint64_t>(frames);
    std::ostringstream out, err;
    headless::HeadlessRunner runner(options, game::registerGameComponents, out, err);
    PlayerControls controls;
    int frame = 0;
    runner.setFrameHook([&](engine::Engine& engine) {
      controls.pumpEvents(engine, hud_.get(), false);
      hook(engine, ++frame);
      return true;
    });
    ASSERT_EQ(runner.run(), headless::HeadlessRunner::kOk) << err.str();
  }

  /// Draws the 3-D frame of `engine`; returns its pixels.
  std::vector<unsigned char> drawScene(engine::Engine& engine) {
    view_.gather(engine);
    renderer_->draw(view_, kWidth, kHeight);
    return readPixels();
  }

  std::filesystem::path dir_;
  std::unique_ptr<render::GlContext> context_;
  std::unique_ptr<render::SceneRenderer> renderer_;
  std::unique_ptr<HudRenderer> hud_;
  render::SceneView view_;
};

TEST_F(HudRendererTest, TheMenuPanelAndTheLevelsTopStripAreDrawnOverTheScene) {
  std::vector<unsigned char> scene, withHud;
  play("MainMenu", 5, [&](engine::Engine& engine, int frame) {
    scene = drawScene(engine);
    hud_->draw(engine, false);
    if (frame == 5) withHud = readPixels();
  });
  // The main menu's panel stands at the right; the machine in the middle stays in view.
  EXPECT_GT(changedShare(scene, withHud, 100, 260, 470, 620), 0.9);
  EXPECT_LT(changedShare(scene, withHud, 0, kHeight, 0, 400), 0.01);

  play("Game", 5, [&](engine::Engine& engine, int frame) {
    scene = drawScene(engine);
    hud_->draw(engine, false);
    if (frame == 5) withHud = readPixels();
  });
  // The strip with the pause button, the level number and the timer: 56 of 720 rows.
  EXPECT_GT(changedShare(scene, withHud, 0, 28), 0.9);
  EXPECT_LT(changedShare(scene, withHud, 60, 200), 0.05);
}

TEST_F(HudRendererTest, ASteadyLevelHudAllocatesNothing) {
  long allocations = -1;
  play("Game", 40, [&](engine::Engine& engine, int frame) {
    const long before = engine::test::allocationCount();
    hud_->draw(engine, false);
    if (frame == 40) allocations = engine::test::allocationCount() - before;
  });
  EXPECT_EQ(allocations, 0);
}

TEST_F(HudRendererTest, EscapeWorksThePauseScreenThroughItsButtons) {
  play("Game", 30, [&](engine::Engine& engine, int frame) {
    game::UIManager& ui = *game::UIManager::instance;
    if (frame == 10 || frame == 20) {
      SDL_Event esc = keyDown(SDLK_ESCAPE);
      SDL_PushEvent(&esc);  // handled before the next frame's hook
    }
    if (frame == 11) {
      EXPECT_EQ(engine.time().timeScale(), 0.0);
      EXPECT_TRUE(ui.pausePanel->activeInHierarchy());
      EXPECT_FALSE(ui.driveCanvas->activeInHierarchy());
    }
    if (frame == 21) {
      EXPECT_EQ(engine.time().timeScale(), 1.0);
      EXPECT_FALSE(ui.pausePanel->activeInHierarchy());
      EXPECT_TRUE(ui.driveCanvas->activeInHierarchy());
    }
    hud_->draw(engine, false);
  });
}

TEST_F(HudRendererTest, AClickOnASliderSetsItThroughItsListenersAndAHeldPedalPresses) {
  engine::EngineOptions options;
  options.dataDirectory = dir_ / "engine";
  options.echoErrorsToStderr = false;
  engine::Engine engine(options);
  auto& object = engine.createObject("Prompt");
  auto& slider = object.addComponent<engine::Slider>();
  slider.setMaxValue(22);
  slider.setWholeNumbers(true);
  std::vector<float> heard;
  slider.addListener([&](float v) { heard.push_back(v); });
  auto& rect = object.addComponent<engine::UiRect>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.offsetMin = {-300, -25};
  rect.offsetMax = {300, 25};
  auto& pedalObject = engine.createObject("Gas");
  auto& pedal = pedalObject.addComponent<engine::GasPedal>();

  const auto frame = [&] {
    engine.frame(0.25);
    SDL_Event event;
    while (SDL_PollEvent(&event))
      hud_->processEvent(event);
    hud_->draw(engine, true);
  };
  frame();
  // At 640×360 the slider spans x 170..470 at mid-height; click at its right end.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(context_->window());
  move.motion.x = 468;
  move.motion.y = 180;
  SDL_PushEvent(&move);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = move.motion.windowID;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 468;
  press.button.y = 180;
  SDL_PushEvent(&press);
  frame();
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  SDL_PushEvent(&release);
  frame();
  EXPECT_EQ(slider.value(), 22.0f);
  EXPECT_EQ(heard, std::vector<float>{22.0f});

  // Held down by the keys for three frames of 0.25 s, then let go.
  EXPECT_FLOAT_EQ(pedal.input(), 0.75f);
  engine.frame(0.25);
  hud_->draw(engine, false);
  EXPECT_EQ(pedal.input(), 0.0f);
}

}  // namespace
}  // namespace desktop
