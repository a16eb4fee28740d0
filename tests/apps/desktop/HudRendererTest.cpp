#include "desktop/HudRenderer.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "common/GameComponents.h"
#include "desktop/HintMarker.h"
#include "desktop/HudSkin.h"
#include "desktop/PlayerControls.h"
#include "desktop/ScreenOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/VehicleKit.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"
#include "screens/TaskHint.h"
#include "screens/UIManager.h"
#include "state/GameSettings.h"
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
    ASSERT_TRUE(opened) << opened.errors().front().text();
    context_ = std::move(*opened);
    auto made = render::SceneRenderer::create();
    ASSERT_TRUE(made);
    renderer_ = std::move(*made);
    auto hud = HudRenderer::create(context_->window());
    ASSERT_TRUE(hud) << hud.errors().front().text();
    hud_ = std::move(*hud);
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
  /// With `level`, the run goes from the menu to that level, every level open, and plays
  /// it from its walkthrough.
  void play(const char* scene, int frames, const std::function<void(engine::Engine&, int)>& hook,
            std::optional<runner::LevelChoice> level = {}) {
    runner::RunnerOptions options;
    options.play = std::move(level);
    options.unlockAll = options.autoplay = options.play.has_value();
    options.content = CG_SHIPPED_CONTENT_DIR;
    options.dataDir = dir_ / "data";
    options.scene = scene;
    options.frames = static_cast<std::uint64_t>(frames);
    std::ostringstream out, err;
    runner::HeadlessRunner runner(options, game::registerGameComponents, out, err);
    PlayerControls controls;
    int frame = 0;
    runner.setFrameHook([&](engine::Engine& engine) {
      controls.pumpEvents(engine, &hud_->input(), false);
      hook(engine, ++frame);
      return true;
    });
    // A walkthrough stopped before the level's end leaves it incomplete.
    const int ended =
        options.autoplay ? runner::HeadlessRunner::kIncomplete : runner::HeadlessRunner::kOk;
    ASSERT_EQ(runner.run(), ended) << err.str();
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

TEST_F(HudRendererTest, TheExcavatorIsDrawnFromItsModelsParts) {
  std::size_t parts = 0;
  int partsInView = 0;
  play(
      "MainMenu", 1500,
      [&](engine::Engine& engine, int frame) {
        if (frame % 250) return;
        drawScene(engine);
        partsInView = 0;
        for (const render::DrawItem& item : view_.items())
          partsInView += item.part != nullptr;
        parts = std::max(parts, renderer_->modelPartCount());
      },
      runner::LevelChoice{"bridge", 1});
  // The excavator's five parts, the dump truck's five, the rams' round bar and pin boss,
  // and the scenery's files the level draws from: trees (three), roadside (two),
  // earthworks (three) and buildings (three), each uploaded once however many renderers
  // draw it.
  EXPECT_EQ(parts, 23u);
  EXPECT_GE(partsInView, 12);
}

TEST_F(HudRendererTest, TheHudWritesWithTheFontShippedInTheGameData) {
  play("MainMenu", 2, [&](engine::Engine& engine, int) { hud_->draw(engine, false); });
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  ASSERT_EQ(atlas.Fonts.Size, 1);
  EXPECT_THAT(atlas.Fonts[0]->GetDebugName(), ::testing::StartsWith("DejaVuSans.ttf"));
}

/// The mean brightness of the pixels inside `r`, 0..255, and how many distinct colours
/// there are.
struct Ink {
  double brightness = 0;
  std::size_t colours = 0;
};

Ink inkIn(const std::vector<unsigned char>& pixels, const HudRect& r) {
  double sum = 0;
  std::size_t count = 0;
  std::vector<unsigned> seen;
  for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y) {
    for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) {
      const unsigned char* p =
          &pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 3];
      sum += (p[0] + p[1] + p[2]) / 3.0;
      seen.push_back(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
      ++count;
    }
  }
  std::sort(seen.begin(), seen.end());
  const auto distinct =
      static_cast<std::size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
  return {count ? sum / static_cast<double>(count) : 0, distinct};
}

// The level grid's cards show the game's own pictures of their levels; a locked one is
// drawn greyed and dark under its lock.
TEST_F(HudRendererTest, LevelCardsShowTheirLevelsPicturesAndLockedOnesAreGreyed) {
  std::vector<unsigned char> pixels;
  HudRect open, locked;
  int clicked = 0;  // the frame Play was clicked in
  play("MainMenu", 600, [&](engine::Engine& engine, int frame) {
    const auto find = [&engine](std::string_view path) -> engine::SceneObject* {
      for (const auto& o : engine.objects()) {
        if (o->path() == path) return o.get();
      }
      return nullptr;
    };
    // Once the cover over the menu's start is gone, Play shows the level grid, after the
    // cover again.
    const bool covered = find("Canvas/Cover")->activeInHierarchy();
    if (!clicked && !covered && find("Canvas/Main/Play")->getComponent<engine::Button>()->click())
      clicked = frame;
    drawScene(engine);
    hud_->draw(engine, false);
    if (!clicked || frame < clicked + 5 || covered || !pixels.empty()) return;
    pixels = readPixels();
    for (const HudNode& node : hud_->layout().nodes()) {
      const HudRect inner{node.rect.x0 + 10, node.rect.y0 + 14, node.rect.x1 - 10,
                          node.rect.y1 - 14};
      if (node.object == find("Canvas/Modes/BridgeLevels/Level0")) open = inner;
      if (node.object == find("Canvas/Modes/BridgeLevels/Level1")) locked = inner;
    }
  });
  ASSERT_GT(clicked, 0) << "the menu let Play be clicked";
  ASSERT_GT(open.width(), 40);
  ASSERT_GT(locked.width(), 40);
  const Ink openInk = inkIn(pixels, open), lockedInk = inkIn(pixels, locked);
  EXPECT_GT(openInk.colours, 200u) << "a picture, not a flat face";
  EXPECT_GT(lockedInk.colours, 100u) << "its picture shows under the lock";
  EXPECT_LT(lockedInk.brightness, openInk.brightness * 0.75);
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
  bool drivingBefore = false;
  play("Game", 30, [&](engine::Engine& engine, int frame) {
    game::UIManager& ui = *game::UIManager::instance;
    if (frame == 10 || frame == 20) {
      SDL_Event esc = keyDown(SDLK_ESCAPE);
      SDL_PushEvent(&esc);  // handled before the next frame's hook
    }
    if (frame == 10) drivingBefore = ui.driveCanvas->activeSelf();
    if (frame == 11) {
      EXPECT_EQ(engine.time().timeScale(), 0.0);
      EXPECT_TRUE(ui.pausePanel->activeInHierarchy());
      EXPECT_FALSE(ui.driveCanvas->activeInHierarchy());
    }
    if (frame == 21) {
      EXPECT_EQ(engine.time().timeScale(), 1.0);
      EXPECT_FALSE(ui.pausePanel->activeInHierarchy());
      EXPECT_EQ(ui.driveCanvas->activeSelf(), drivingBefore) << "the controls as they were";
    }
    hud_->draw(engine, false);
  });
}

SDL_Event keyDown(SDL_Scancode code) {
  SDL_Event event = keyDown(SDL_GetKeyFromScancode(code));
  event.key.keysym.scancode = code;
  return event;
}

TEST_F(HudRendererTest, TheTextSizeSettingScalesTheHudFontAtOnce) {
  play("MainMenu", 4, [&](engine::Engine& engine, int frame) {
    auto& settings = game::GameSettings::of(engine);
    game::Settings next = settings.values();
    next.textSize = game::Settings::kTextSizes[static_cast<std::size_t>(frame - 1) % 3];
    settings.change(next);
    hud_->draw(engine, false);
    const float scale = HudLayout::scaleFor(kWidth, kHeight);
    EXPECT_FLOAT_EQ(hud_->fontPixels(),
                    std::max(std::round(20.0f * scale * next.textScale()), 10.0f))
        << next.textSize;
  });
}

TEST_F(HudRendererTest, TheKeysPageTakesTheNextKeyPressedRefusesAClashAndEscCancels) {
  play("MainMenu", 12, [&](engine::Engine& engine, int frame) {
    auto& settings = game::GameSettings::of(engine);
    const auto click = [&engine](std::string_view path) {
      for (const auto& o : engine.objects()) {
        if (o->path() == path) return o->getComponent<engine::Button>()->click();
      }
      return false;
    };
    const auto press = [](SDL_Scancode code) {
      SDL_Event event = keyDown(code);
      SDL_PushEvent(&event);  // handled before the next frame's hook
    };
    switch (frame) {
      case 2:
        EXPECT_TRUE(click("Canvas/Main/Settings"));
        EXPECT_TRUE(click("Settings/Page/Keys"));
        EXPECT_TRUE(click("Settings/KeysPage/StickKeys/RightStickUp"));
        press(SDL_SCANCODE_W);  // the left stick's up key
        break;
      case 3:
        EXPECT_TRUE(settings.keyRefused());
        EXPECT_EQ(settings.keyCapture(), game::KeyBindings::RightStickUp);
        press(SDL_SCANCODE_T);
        break;
      case 4:
        EXPECT_FALSE(settings.keyCapture());
        EXPECT_EQ(settings.values().keys.key(game::KeyBindings::RightStickUp), "T");
        EXPECT_TRUE(click("Settings/KeysPage/DriveKeys/Gas"));
        press(SDL_SCANCODE_ESCAPE);
        break;
      case 5:
        EXPECT_FALSE(settings.keyCapture());
        EXPECT_EQ(settings.values().keys.key(game::KeyBindings::Gas), "W");
        EXPECT_TRUE(engine.errorLog().lines().empty());
        break;
      default:
        break;
    }
    hud_->draw(engine, false);
  });
}

TEST_F(HudRendererTest, AReboundPauseKeyWorksThePauseScreen) {
  play("Game", 24, [&](engine::Engine& engine, int frame) {
    game::UIManager& ui = *game::UIManager::instance;
    if (frame == 2) {
      auto& settings = game::GameSettings::of(engine);
      game::Settings next = settings.values();
      ASSERT_EQ(next.keys.bind(game::KeyBindings::Pause, "F5"), "");
      settings.change(next);
    }
    if (frame == 10) {
      SDL_Event old = keyDown(SDL_SCANCODE_P);
      SDL_PushEvent(&old);
    }
    if (frame == 11) {
      EXPECT_FALSE(ui.pausePanel->activeInHierarchy()) << "P is no longer pause";
    }
    if (frame == 20) {
      SDL_Event f5 = keyDown(SDL_SCANCODE_F5);
      SDL_PushEvent(&f5);
    }
    if (frame == 21) {
      EXPECT_TRUE(ui.pausePanel->activeInHierarchy());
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
      hud_->input().processEvent(event);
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

  // A modal page over it all: a click at the slider's left end and the keys reach nothing.
  engine.createObject("Pause").addComponent<engine::Panel>().modal = true;
  move.motion.x = press.button.x = release.button.x = 172;
  SDL_PushEvent(&move);
  SDL_PushEvent(&press);
  frame();
  SDL_PushEvent(&release);
  frame();
  EXPECT_EQ(slider.value(), 22.0f);
  EXPECT_EQ(pedal.input(), 0.0f);
}

/// Where a drawn slider's text and knob are along a row, from their pixels: the text is
/// near white, the knob rimmed in the skin's lip colour.
struct SliderInk {
  int textLeft = kWidth, textRight = -1;
  int knobLeft = kWidth, knobRight = -1;
};

SliderInk inkOnRow(const std::vector<unsigned char>& pixels, int top, int bottom) {
  const ImVec4 rim = ImGui::ColorConvertU32ToFloat4(HudSkin::kLip);
  const auto near = [](unsigned char got, float want) { return std::abs(got - want * 255) < 16; };
  SliderInk ink;
  for (int y = top; y < bottom; ++y) {
    const int row = kHeight - 1 - y;
    for (int x = 0; x < kWidth; ++x) {
      const unsigned char* p = &pixels[(static_cast<std::size_t>(row) * kWidth + x) * 3];
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        ink.textLeft = std::min(ink.textLeft, x);
        ink.textRight = std::max(ink.textRight, x);
      } else if (near(p[0], rim.x) && near(p[1], rim.y) && near(p[2], rim.z)) {
        ink.knobLeft = std::min(ink.knobLeft, x);
        ink.knobRight = std::max(ink.knobRight, x);
      }
    }
  }
  return ink;
}

class HudSliderTest : public HudRendererTest {
 protected:
  void SetUp() override {
    HudRendererTest::SetUp();
    engine::EngineOptions options;
    options.dataDirectory = dir_ / "engine";
    options.echoErrorsToStderr = false;
    engine_ = std::make_unique<engine::Engine>(options);
    auto& object = engine_->createObject("Arm");
    slider_ = &object.addComponent<engine::Slider>();
    slider_->caption = "Arm";
    slider_->setMinValue(-12);
    slider_->setMaxValue(22);
    slider_->setWholeNumbers(true);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.offsetMin = {-300, -25};
    rect.offsetMax = {300, 25};
  }
  void TearDown() override {
    engine_.reset();
    HudRendererTest::TearDown();
  }

  /// The window's pixels with the slider at `value` drawn over black.
  std::vector<unsigned char> drawnAt(float value) {
    slider_->setValueWithoutNotify(value);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    hud_->draw(*engine_, false);
    return readPixels();
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Slider* slider_ = nullptr;
};

// At 640x360 the slider is the row y 168..193: wherever its knob stands, the caption and
// value stay clear of it, and drawing it again allocates nothing.
TEST_F(HudSliderTest, TheKnobNeverCoversTheCaptionAndValue) {
  for (const float value : {-12.0f, 5.0f, 22.0f}) {
    SCOPED_TRACE(value);
    const SliderInk ink = inkOnRow(drawnAt(value), 170, 191);
    ASSERT_GE(ink.textRight, 0) << "the text is drawn";
    ASSERT_GE(ink.knobRight, 0) << "the knob is drawn";
    EXPECT_TRUE(ink.knobLeft > ink.textRight || ink.knobRight < ink.textLeft)
        << "text " << ink.textLeft << ".." << ink.textRight << ", knob " << ink.knobLeft << ".."
        << ink.knobRight;
  }
  const long before = engine::test::allocationCount();
  hud_->draw(*engine_, false);
  EXPECT_EQ(engine::test::allocationCount(), before) << "a steady slider allocates nothing";
}

// A value on its way to zero from below may be -0: it reads exactly as 0.
TEST_F(HudSliderTest, MinusZeroReadsAsZero) {
  EXPECT_EQ(changedShare(drawnAt(-0.0f), drawnAt(0.0f), 0, kHeight), 0.0);
  EXPECT_GT(changedShare(drawnAt(-1.0f), drawnAt(1.0f), 0, kHeight), 0.0) << "the sign shows";
}

/// A level screen made in code for the 640×360 window (window pixels, half the reference
/// screen's): two joysticks and a gas pedal across the top, a button, and the drive canvas
/// over the whole window with a vehicle driven, so the driving controls show along the
/// bottom.
class TouchScene {
 public:
  explicit TouchScene(const std::filesystem::path& dir) : engine(options(dir)) {
    base = &placed("Base", 20, 60, 170, 210).addComponent<engine::Joystick>();
    base->joystickName = "BaseController";
    hinge = &placed("Hinge", 200, 60, 350, 210).addComponent<engine::Joystick>();
    hinge->joystickName = "HingeController";
    pedal = &placed("Pedal", 400, 60, 500, 160).addComponent<engine::GasPedal>();
    button = &placed("Horn", 520, 60, 620, 110).addComponent<engine::Button>();
    button->addListener([this] { ++clicks; });
    // The manager stays asleep; the HUD only looks up its drive canvas.
    auto& managerObject = engine.createObject("UIManager");
    managerObject.setActive(false);
    auto& manager = managerObject.addComponent<game::UIManager>();
    manager.driveCanvas = placed("DriveCanvas", 0, 0, 640, 360);
    game::UIManager::instance = manager;
    truck = &engine.createObject("Truck");
    truck->addComponent<engine::CarController>();
  }

  static constexpr float kBaseX = 95, kBaseY = 135;  // the joysticks' centres
  static constexpr float kHingeX = 275, kHingeY = 135;
  static constexpr float kTravel = 75 * 0.62f;  // pixels from centre to full travel
  static constexpr float kPedalX = 450, kPedalY = 110;
  static constexpr float kButtonX = 570, kButtonY = 85;
  static constexpr float kWheelX = 62, kWheelY = 298;  // the wheel's centre; radius 50
  static constexpr float kGasX = 600, kGasY = 310;     // the driving controls' gas
  static constexpr float kEmptyX = 300, kEmptyY = 300;

  engine::Engine engine;
  engine::Joystick* base = nullptr;
  engine::Joystick* hinge = nullptr;
  engine::GasPedal* pedal = nullptr;
  engine::Button* button = nullptr;
  engine::SceneObject* truck = nullptr;
  int clicks = 0;

 private:
  static engine::EngineOptions options(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDirectory = dir / "engine";
    o.echoErrorsToStderr = false;
    return o;
  }
  /// An object pinned to the window's top-left corner at these window pixels.
  engine::SceneObject& placed(const char* name, float x0, float y0, float x1, float y1) {
    auto& object = engine.createObject(name);
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.offsetMin = {x0 * 2, y0 * 2};
    rect.offsetMax = {x1 * 2, y1 * 2};
    return object;
  }
};

/// An overlay that covers the HUD while `covering`.
class Curtain : public ScreenOverlay {
 public:
  bool coversHud() const override { return covering; }
  void draw(float, float, float) override {}
  bool covering = false;
};

class HudTouchTest : public HudRendererTest {
 protected:
  void SetUp() override {
    HudRendererTest::SetUp();
    scene_ = std::make_unique<TouchScene>(dir_);
  }
  void TearDown() override {
    scene_.reset();
    game::UIManager::instance.reset();
    HudRendererTest::TearDown();
  }

  /// A finger event at window pixels (x, y), as SDL gives it: as fractions of the window.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x / kWidth;
    event.tfinger.y = y / kHeight;
    hud_->input().processEvent(event);
  }
  /// The mouse events SDL makes up for the first finger, at whole pixels as it sends them.
  void touchMouse(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = SDL_TOUCH_MOUSEID;
      event.motion.x = static_cast<int>(x);
      event.motion.y = static_cast<int>(y);
    } else {
      event.button.which = SDL_TOUCH_MOUSEID;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = static_cast<int>(x);
      event.button.y = static_cast<int>(y);
    }
    hud_->input().processEvent(event);
  }
  /// A frame of 0.25 s, the HUD drawn (and its input taken) under `overlays`.
  void frame(std::span<ScreenOverlay* const> overlays = {}) {
    scene_->engine.frame(0.25);
    hud_->draw(scene_->engine, false, overlays);
  }
  bool holds(const engine::Joystick& stick) const {
    const auto held = hud_->input().heldJoysticks();
    return std::any_of(held.begin(), held.end(), [&](const auto& h) { return h.get() == &stick; });
  }

  std::unique_ptr<TouchScene> scene_;
};

TEST_F(HudTouchTest, ThreeFingersHoldBothJoysticksAndTheGasPedalAtOnceAndEachLetsGoAlone) {
  TouchScene& s = *scene_;
  frame();
  finger(SDL_FINGERDOWN, 1, TouchScene::kBaseX + TouchScene::kTravel / 2, TouchScene::kBaseY);
  finger(SDL_FINGERDOWN, 2, TouchScene::kHingeX, TouchScene::kHingeY - TouchScene::kTravel / 4);
  finger(SDL_FINGERDOWN, 3, TouchScene::kPedalX, TouchScene::kPedalY);
  frame();
  EXPECT_NEAR(s.base->horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(s.base->vertical(), 0.0f, 1e-4);
  EXPECT_NEAR(s.hinge->horizontal(), 0.0f, 1e-4);
  EXPECT_NEAR(s.hinge->vertical(), 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(s.pedal->input(), 0.25f);
  EXPECT_EQ(hud_->input().heldJoysticks().size(), 2u);

  finger(SDL_FINGERUP, 3, TouchScene::kPedalX, TouchScene::kPedalY);
  frame();
  EXPECT_EQ(s.pedal->input(), 0.0f);
  EXPECT_NEAR(s.base->horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(s.hinge->vertical(), 0.25f, 1e-4);

  // The first finger slides off its joystick, right across the other: its own follows,
  // held at the rim, and the other stays with its finger. Steady frames allocate nothing.
  finger(SDL_FINGERMOTION, 1, TouchScene::kHingeX, TouchScene::kBaseY);
  frame();
  const long before = engine::test::allocationCount();
  finger(SDL_FINGERMOTION, 1, TouchScene::kHingeX + 10, TouchScene::kBaseY);
  hud_->draw(s.engine, false);
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
  EXPECT_FLOAT_EQ(s.base->horizontal(), 1.0f);
  EXPECT_NEAR(s.hinge->horizontal(), 0.0f, 1e-4);
  EXPECT_NEAR(s.hinge->vertical(), 0.25f, 1e-4);

  finger(SDL_FINGERUP, 2, TouchScene::kHingeX, TouchScene::kHingeY);
  frame();
  EXPECT_EQ(s.hinge->vertical(), 0.0f);
  EXPECT_TRUE(holds(*s.base));
  EXPECT_FALSE(holds(*s.hinge));
  finger(SDL_FINGERUP, 1, TouchScene::kHingeX, TouchScene::kBaseY);
  frame();
  EXPECT_EQ(s.base->horizontal(), 0.0f);
  EXPECT_TRUE(hud_->input().heldJoysticks().empty());
}

TEST_F(HudTouchTest, OneFingerTurnsTheWheelFromWhereItWentDownWhileAnotherHoldsTheGas) {
  engine::VehicleKit::of(scene_->engine).setControlScheme(engine::ControlScheme::SteeringWheel);
  frame();
  finger(SDL_FINGERDOWN, 1, TouchScene::kWheelX - 20, TouchScene::kWheelY);
  finger(SDL_FINGERDOWN, 2, TouchScene::kGasX, TouchScene::kGasY);
  frame();
  EXPECT_EQ(hud_->input().touchDrive().wheelDegrees, 0.0f);
  EXPECT_TRUE(hud_->input().touchDrive().gas);

  // Half the wheel's radius to the right is half lock; beyond its rim, full lock.
  finger(SDL_FINGERMOTION, 1, TouchScene::kWheelX + 5, TouchScene::kWheelY);
  frame();
  EXPECT_NEAR(hud_->input().touchDrive().wheelDegrees.value_or(-1),
              engine::kSteeringWheelLockDegrees / 2, 1e-3);
  EXPECT_TRUE(hud_->input().touchDrive().gas);
  finger(SDL_FINGERUP, 2, TouchScene::kGasX, TouchScene::kGasY);
  finger(SDL_FINGERMOTION, 1, TouchScene::kEmptyX, TouchScene::kEmptyY);
  frame();
  EXPECT_FALSE(hud_->input().touchDrive().gas);
  EXPECT_EQ(hud_->input().touchDrive().wheelDegrees, engine::kSteeringWheelLockDegrees);
  finger(SDL_FINGERUP, 1, TouchScene::kEmptyX, TouchScene::kEmptyY);
  frame();
  EXPECT_EQ(hud_->input().touchDrive().wheelDegrees, std::nullopt);
}

TEST_F(HudTouchTest, NoDrivingControlsWhileTheVehicleIsHeldInPlaceOrACutSceneShows) {
  auto& body = scene_->truck->addComponent<engine::RigidBody>();
  SDL_FingerID id = 0;
  const auto gasPressed = [&] {
    finger(SDL_FINGERDOWN, ++id, TouchScene::kGasX, TouchScene::kGasY);
    frame();
    const bool pressed = hud_->input().touchDrive().gas;
    finger(SDL_FINGERUP, id, TouchScene::kGasX, TouchScene::kGasY);
    frame();
    return pressed;
  };
  frame();
  EXPECT_TRUE(gasPressed());
  body.setKinematic(true);  // as while its arm is worked
  EXPECT_FALSE(gasPressed());
  body.setKinematic(false);
  hud_->setFollowView(false);
  EXPECT_FALSE(gasPressed()) << "a cut-scene's camera shows";
  hud_->setFollowView(true);
  EXPECT_TRUE(gasPressed());
}

TEST_F(HudTouchTest, AFingerDownOutsideTheControlsPressesNothingEvenSlidingOntoThem) {
  TouchScene& s = *scene_;
  frame();
  finger(SDL_FINGERDOWN, 1, TouchScene::kEmptyX, TouchScene::kEmptyY);
  frame();
  for (const auto& [x, y] : {std::pair{TouchScene::kBaseX + 20, TouchScene::kBaseY},
                             std::pair{TouchScene::kPedalX, TouchScene::kPedalY},
                             std::pair{TouchScene::kGasX, TouchScene::kGasY}}) {
    finger(SDL_FINGERMOTION, 1, x, y);
    frame();
    EXPECT_EQ(s.base->horizontal(), 0.0f);
    EXPECT_EQ(s.pedal->input(), 0.0f);
    EXPECT_EQ(hud_->input().touchDrive().gas, false);
    EXPECT_TRUE(hud_->input().heldJoysticks().empty());
  }
}

TEST_F(HudTouchTest, UnderACoveringOverlayFingersLetGoAndPressNothing) {
  TouchScene& s = *scene_;
  Curtain curtain;
  ScreenOverlay* const overlays[] = {&curtain};
  frame(overlays);
  finger(SDL_FINGERDOWN, 1, TouchScene::kBaseX + TouchScene::kTravel, TouchScene::kBaseY);
  frame(overlays);
  EXPECT_FLOAT_EQ(s.base->horizontal(), 1.0f);

  // A full-screen ad comes up: the joystick is let go and a new finger presses nothing.
  curtain.covering = true;
  finger(SDL_FINGERDOWN, 2, TouchScene::kPedalX, TouchScene::kPedalY);
  frame(overlays);
  EXPECT_EQ(s.base->horizontal(), 0.0f);
  EXPECT_EQ(s.pedal->input(), 0.0f);
  // Gone again: the fingers still down hold nothing until they are lifted.
  curtain.covering = false;
  frame(overlays);
  EXPECT_EQ(s.base->horizontal(), 0.0f);
  EXPECT_EQ(s.pedal->input(), 0.0f);
  EXPECT_TRUE(hud_->input().heldJoysticks().empty());
}

TEST_F(HudTouchTest, AJoystickThatLeavesTheScreenLetsGoOfItsFinger) {
  TouchScene& s = *scene_;
  frame();
  finger(SDL_FINGERDOWN, 1, TouchScene::kBaseX + TouchScene::kTravel, TouchScene::kBaseY);
  frame();
  s.base->sceneObject().setActive(false);
  frame();
  EXPECT_TRUE(hud_->input().heldJoysticks().empty());
  s.base->release();
  s.base->sceneObject().setActive(true);
  finger(SDL_FINGERMOTION, 1, TouchScene::kBaseX - TouchScene::kTravel, TouchScene::kBaseY);
  frame();
  EXPECT_EQ(s.base->horizontal(), 0.0f);
  EXPECT_TRUE(hud_->input().heldJoysticks().empty());
}

TEST_F(HudTouchTest, TheMouseSdlMakesForTheFirstFingerCountsOnceAndStillClicksButtons) {
  TouchScene& s = *scene_;
  frame();
  // A quarter pixel off the whole pixel SDL gives its mouse: the joystick takes the finger.
  const float x = TouchScene::kBaseX + TouchScene::kTravel / 2 + 0.25f;
  touchMouse(SDL_MOUSEMOTION, x, TouchScene::kBaseY);
  touchMouse(SDL_MOUSEBUTTONDOWN, x, TouchScene::kBaseY);
  finger(SDL_FINGERDOWN, 1, x, TouchScene::kBaseY);
  frame();
  EXPECT_NEAR(s.base->horizontal(), (x - TouchScene::kBaseX) / TouchScene::kTravel, 1e-5);
  EXPECT_EQ(hud_->input().heldJoysticks().size(), 1u);
  touchMouse(SDL_MOUSEBUTTONUP, x, TouchScene::kBaseY);
  finger(SDL_FINGERUP, 1, x, TouchScene::kBaseY);
  frame();
  EXPECT_EQ(s.base->horizontal(), 0.0f);

  // The joysticks moved together to meet between two pixels. A finger just right of the
  // edge holds the second; SDL's mouse, on the whole pixel left of it, holds nothing.
  s.base->sceneObject().getComponent<engine::UiRect>()->offsetMax.x = 341;
  s.hinge->sceneObject().getComponent<engine::UiRect>()->offsetMin.x = 341;
  frame();
  touchMouse(SDL_MOUSEMOTION, 170.7f, TouchScene::kBaseY);
  touchMouse(SDL_MOUSEBUTTONDOWN, 170.7f, TouchScene::kBaseY);
  finger(SDL_FINGERDOWN, 1, 170.7f, TouchScene::kBaseY);
  frame();
  EXPECT_EQ(s.base->horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(s.hinge->horizontal(), -1.0f);
  EXPECT_EQ(hud_->input().heldJoysticks().size(), 1u);
  touchMouse(SDL_MOUSEBUTTONUP, 170.7f, TouchScene::kBaseY);
  finger(SDL_FINGERUP, 1, 170.7f, TouchScene::kBaseY);
  frame();

  // The next first finger taps the button: it clicks through SDL's mouse, once.
  touchMouse(SDL_MOUSEMOTION, TouchScene::kButtonX, TouchScene::kButtonY);
  touchMouse(SDL_MOUSEBUTTONDOWN, TouchScene::kButtonX, TouchScene::kButtonY);
  finger(SDL_FINGERDOWN, 2, TouchScene::kButtonX, TouchScene::kButtonY);
  frame();
  touchMouse(SDL_MOUSEBUTTONUP, TouchScene::kButtonX, TouchScene::kButtonY);
  finger(SDL_FINGERUP, 2, TouchScene::kButtonX, TouchScene::kButtonY);
  frame();
  frame();
  EXPECT_EQ(s.clicks, 1);
}

namespace hints {

/// A task hint on an object of its own in `engine`, its marker over `target` if given.
game::TaskHint& addHint(engine::Engine& engine, const char* text,
                        engine::SceneObject* target = nullptr) {
  auto& hint = engine.createObject("Hint").addComponent<game::TaskHint>();
  hint.text = text;
  hint.target = target;
  return hint;
}

}  // namespace hints

// The banner lies over a joystick at the top centre: it shows there, and a finger put down on
// it takes hold of the joystick under it, as if the banner were not there.
TEST_F(HudTouchTest, AHintBannerShowsAtTheTopCentreAndLetsTouchesThroughToWhatIsUnderIt) {
  TouchScene& s = *scene_;
  auto* rect = s.base->sceneObject().getComponent<engine::UiRect>();
  rect->offsetMin = {500, 40};  // window pixels 250..390 × 20..160, centre (320, 90)
  rect->offsetMax = {780, 320};
  frame();
  drawScene(s.engine);
  hud_->draw(s.engine, false);
  const std::vector<unsigned char> plain = readPixels();

  game::TaskHint& hint = hints::addHint(s.engine, "Lower the boom into the pit");
  frame();
  drawScene(s.engine);
  hud_->draw(s.engine, false);
  const std::vector<unsigned char> shown = readPixels();
  EXPECT_GT(changedShare(plain, shown, 36, 52, 300, 340), 0.5) << "the banner at the top centre";
  EXPECT_LT(changedShare(plain, shown, 70, kHeight), 0.01) << "and nothing below it";

  finger(SDL_FINGERDOWN, 1, 340, 45);  // on the banner's text, over the joystick's top
  frame();
  EXPECT_TRUE(holds(*s.base));
  EXPECT_GT(s.base->horizontal(), 0.3f);
  EXPECT_GT(s.base->vertical(), 0.9f);
  finger(SDL_FINGERUP, 1, 340, 45);
  frame();
  EXPECT_FALSE(holds(*s.base));

  hint.sceneObject().setActive(false);
  frame();
  drawScene(s.engine);
  hud_->draw(s.engine, false);
  EXPECT_LT(changedShare(plain, readPixels(), 0, kHeight), 0.01) << "gone with its object";
}

// A long hint that would lie over a panel docked at the right moves left of it, so the
// panel's title and stick stay readable; it still shows in full.
TEST_F(HudTouchTest, AHintBannerMovesLeftOfAPanelDockedAtTheRight) {
  TouchScene& s = *scene_;
  auto& panel = s.engine.createObject("LoaderStick");
  panel.addComponent<engine::Panel>().title = "Bucket";
  s.engine.createObject("HingeController", &panel).addComponent<engine::Joystick>();
  // Docked: window pixels 462..632 across (half-size window), from y 36 down.
  const int panelLeft =
      static_cast<int>(kWidth - (HudLayout::kDockMargin + HudLayout::kDockWidth) / 2);
  frame();
  drawScene(s.engine);
  hud_->draw(s.engine, false);
  const std::vector<unsigned char> plain = readPixels();

  hints::addHint(s.engine, "Tip the bucket down, scrape off the mud, then park at the flag");
  frame();
  drawScene(s.engine);
  hud_->draw(s.engine, false);
  const std::vector<unsigned char> shown = readPixels();
  EXPECT_GT(changedShare(plain, shown, 36, 52, 200, panelLeft - 10), 0.5) << "the banner";
  EXPECT_LT(changedShare(plain, shown, 30, 70, panelLeft, kWidth), 0.01) << "clear of the panel";
}

// The marker over a hint's target is drawn after the scene, so a wall between the camera and
// the target never hides it; a steady hint with its banner and marker allocates nothing.
TEST_F(HudTouchTest, AHintMarkerShowsThroughAWallAndASteadyHintAllocatesNothing) {
  TouchScene& s = *scene_;
  auto& eye = s.engine.createObject("Eye");
  eye.addComponent<engine::Camera>();
  auto& wall = s.engine.createObject("Wall");
  wall.transform().setPosition({0, 0, 5});
  auto& box = wall.addComponent<engine::MeshRenderer>();
  box.setSize({40, 40, 0.5f});
  auto& target = s.engine.createObject("Target");
  target.transform().setPosition({0, -1, 10});
  game::TaskHint& hint = hints::addHint(s.engine, "Drive to the marker", &target);
  hint.markerHeight = 2;  // the diamond 1 m over the eye's line, a little above the middle
  auto made = HintMarker::create();
  ASSERT_TRUE(made);
  auto marker = std::move(*made);

  frame();
  const std::vector<unsigned char> wallOnly = drawScene(s.engine);
  marker->draw(s.engine, view_.viewPoint(), kWidth, kHeight);
  const std::vector<unsigned char> marked = readPixels();
  EXPECT_GT(changedShare(wallOnly, marked, 140, 160, 312, 328), 0.5) << "the diamond";
  EXPECT_GT(changedShare(wallOnly, marked, 170, 190, 318, 322), 0.5) << "the beam under it";
  EXPECT_LT(changedShare(wallOnly, marked, 0, 100), 0.01);

  hint.target.reset();
  drawScene(s.engine);
  marker->draw(s.engine, view_.viewPoint(), kWidth, kHeight);
  EXPECT_LT(changedShare(wallOnly, readPixels(), 0, kHeight), 0.001) << "no target, no marker";

  hint.target = target;
  for (int i = 0; i < 3; ++i) {
    frame();
    marker->draw(s.engine, view_.viewPoint(), kWidth, kHeight);
  }
  const long before = engine::test::allocationCount();
  frame();
  marker->draw(s.engine, view_.viewPoint(), kWidth, kHeight);
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
}

}  // namespace
}  // namespace desktop
