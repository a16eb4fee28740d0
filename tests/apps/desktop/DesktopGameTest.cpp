#include "desktop/DesktopGame.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameComponents.h"
#include "desktop/ConsentDialog.h"
#include "desktop/HudLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "runner/CommandLine.h"
#include "runner/ConsentForm.h"
#include "runner/HeadlessRunner.h"
#include "state/CommonInfos.h"

namespace desktop {
namespace {

using ::testing::HasSubstr;

/// What a screenshot shows, in numbers.
struct Picture {
  int width = 0;
  int height = 0;
  std::size_t distinctColours = 0;
  double largestShare = 1;        // of the most common colour
  std::size_t machinePixels = 0;  // the machines' yellow
};

Picture look(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!pixels) return p;
  std::map<std::uint32_t, std::size_t> counts;
  const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char* c = pixels + i * 3;
    ++counts[(std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]];
    if (c[0] > 170 && c[1] > 110 && c[2] < 80) ++p.machinePixels;
  }
  stbi_image_free(pixels);
  std::size_t largest = 0;
  for (const auto& [colour, count] : counts)
    largest = std::max(largest, count);
  p.distinctColours = counts.size();
  p.largestShare = static_cast<double>(largest) / static_cast<double>(n);
  return p;
}

class DesktopGameTest : public ::testing::Test {
 protected:
  DesktopGameTest() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("cg-desktop-test-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~DesktopGameTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void SetUp() override {
    // These tests draw for real on the offscreen driver (EGL, no display needed). Where
    // SDL lacks it they fail, never pass by drawing nothing.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bool offscreen = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
      offscreen = offscreen || std::string(SDL_GetVideoDriver(i)) == "offscreen";
    ASSERT_TRUE(offscreen) << "this SDL has no offscreen video driver; install Debian's libsdl2 "
                              "(scripts/setup-deps) with Mesa's EGL (libegl-mesa0)";
  }

  int run(std::vector<std::string> args) {
    args.insert(args.end(),
                {"--content", CG_SHIPPED_CONTENT_DIR, "--data-dir", (dir_ / "data").string()});
    const std::vector<std::string_view> views(args.begin(), args.end());
    return runner::runCommandLine(views, game::registerGameComponents, out_, err_,
                                  DesktopGame::run);
  }

  /// As run(), with `hook` called with the runner and engine at the start of every frame,
  /// before the window handles its events.
  int runWithHook(std::vector<std::string> args,
                  std::function<void(runner::HeadlessRunner&, engine::Engine&)> hook) {
    game::CommonInfos::restoreInitialValues();  // as a new start of the program has them
    args.insert(args.end(),
                {"--content", CG_SHIPPED_CONTENT_DIR, "--data-dir", (dir_ / "data").string()});
    const std::vector<std::string_view> views(args.begin(), args.end());
    const auto window = [&hook](const runner::RunnerOptions& options,
                                runner::HeadlessRunner& runner, std::ostream& out,
                                std::ostream& err) {
      runner.setFrameHook([&](engine::Engine& engine) {
        hook(runner, engine);
        return true;
      });
      return DesktopGame::run(options, runner, out, err);
    };
    return runner::runCommandLine(views, game::registerGameComponents, out_, err_, window);
  }

  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

/// Events for the window, pushed into SDL's queue as the player's mouse and window would
/// make them.
struct Events {
  static Uint32 window() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }
  static void mouse(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = window();
      event.motion.x = static_cast<int>(x);
      event.motion.y = static_cast<int>(y);
    } else {
      event.button.windowID = window();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = static_cast<int>(x);
      event.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&event);
  }
  /// Step `step` (0, 1, 2) of a click at the centre of `r`: move, press, release.
  static void click(const HudRect& r, int step) {
    const Uint32 types[] = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
    mouse(types[step], (r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
  }
  static void windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window();
    event.window.event = what;
    SDL_PushEvent(&event);
  }
};

TEST_F(DesktopGameTest, TheMenuAndALevelAreDrawnWithTheirMachines) {
  for (const char* scene : {"MainMenu", "Game"}) {
    SCOPED_TRACE(scene);
    const auto file = dir_ / (std::string(scene) + ".png");
    ASSERT_EQ(run({"--scene", scene, "--frames", "30", "--windowed", "640x360", "--screenshot",
                   file.string()}),
              0)
        << err_.str();
    const Picture picture = look(file);
    ASSERT_EQ(picture.width, 640) << "no PNG at " << file;
    EXPECT_EQ(picture.height, 360);
    // Sky, lit ground fading into haze, and a lit machine: never one flat colour.
    EXPECT_GT(picture.distinctColours, 30u);
    EXPECT_LT(picture.largestShare, 0.8);
    EXPECT_GT(picture.machinePixels, 50u);
  }
}

// Bridge level 0 played to its end in the window, with a picture of each moment a player
// sees on the way: none blank, no two alike, and the run ends with the complete panel.
TEST_F(DesktopGameTest, BridgeZeroPlaysInTheWindowWithAPictureOfEachMoment) {
  const std::vector<std::pair<std::string, std::string>> moments{
      {"menu", "panel-shown:Canvas/Main"},
      {"levels", "deactivated:Canvas/Cover"},
      {"opening", "scene-loaded:Game"},
      {"hud", "activated:Screens/DriveCanvas"},
      {"victory", "panel-shown:Screens/VictoryPanel"}};
  std::vector<std::string> args{"--play", "bridge:0", "--autoplay", "--windowed", "640x360"};
  for (const auto& [name, event] : moments)
    args.insert(args.end(), {"--shot", event + "=" + (dir_ / (name + ".png")).string()});
  ASSERT_EQ(run(args), 0) << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("bridge 0 (level 1 on screen) won"));

  std::set<std::pair<std::size_t, double>> seen;
  for (const auto& [name, event] : moments) {
    SCOPED_TRACE(name);
    const Picture picture = look(dir_ / (name + ".png"));
    ASSERT_EQ(picture.width, 640);
    EXPECT_GT(picture.distinctColours, 30u);
    EXPECT_LT(picture.largestShare, 0.8);
    EXPECT_TRUE(seen.insert({picture.distinctColours, picture.largestShare}).second)
        << "the same picture as an earlier moment";
  }
}

TEST_F(DesktopGameTest, FrameTimesArePrintedAndAnUnwritableScreenshotFails) {
  EXPECT_EQ(
      run({"--scene", "MainMenu", "--frames", "10", "--windowed", "320x180", "--frame-stats"}), 0)
      << err_.str();
  // The scene's first frame is not shown, and timing starts after the first one drawn.
  EXPECT_THAT(out_.str(), HasSubstr("over 8 frames at 320x180"));
  EXPECT_THAT(out_.str(), HasSubstr("frame time: mean "));
  EXPECT_THAT(out_.str(), HasSubstr(" ms, slowest "));

  const auto nowhere = dir_ / "missing" / "shot.png";
  EXPECT_EQ(run({"--scene", "MainMenu", "--frames", "2", "--windowed", "320x180", "--screenshot",
                 nowhere.string()}),
            DesktopGame::kNoWindow);
  EXPECT_THAT(err_.str(), HasSubstr("--screenshot: cannot write " + nowhere.string()));
}

// A player at the window answers the consent form, minimises the window and brings it back,
// then clicks Play, all by mouse and window events; the run's recording, played headless,
// gives the same timeline byte for byte.
TEST_F(DesktopGameTest, ARecordedWindowRunReplaysHeadlessToTheSameTimeline) {
  constexpr float kWidth = 640, kHeight = 360;
  const auto recording = dir_ / "inputs.jsonl";
  const auto windowTimeline = dir_ / "window.jsonl";
  int frame = 0;
  int answeredAt = -1;
  int step = 0;  // of the mouse's clicks
  bool sawForm = false;
  const auto hook = [&](runner::HeadlessRunner& runner, engine::Engine& engine) {
    ++frame;
    const runner::ConsentForm* form = runner.consentForm();
    if (answeredAt < 0) {
      const bool open = form && form->isOpen();
      sawForm = sawForm || open;
      if (sawForm && !open) {
        answeredAt = frame;
        step = 0;
      } else if (open && frame % 2 == 0) {
        Events::click(ConsentDialog::choiceRect(consentsdk::ConsentAnswer::Consent, kWidth, kHeight,
                                                HudLayout::scaleFor(kWidth, kHeight)),
                      step++ % 3);
      }
      return;
    }
    if (frame == answeredAt + 20) Events::windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    if (frame == answeredAt + 40) Events::windowEvent(SDL_WINDOWEVENT_RESTORED);
    if (frame < answeredAt + 60 || step == 3 || frame % 2) return;
    HudLayout layout;
    layout.build(engine, kWidth, kHeight);
    for (const HudNode& node : layout.nodes()) {
      if (node.object->path() != "Canvas/Main/Play") continue;
      Events::click(node.rect, step++);
      break;
    }
  };
  ASSERT_EQ(runWithHook({"--scene", "MainMenu", "--frames", "420", "--windowed", "640x360",
                         "--record", recording.string(), "--timeline", windowTimeline.string()},
                        hook),
            0)
      << err_.str();
  ASSERT_GE(answeredAt, 0) << "the consent form never showed";

  std::ifstream in(recording);
  std::stringstream inputs;
  inputs << in.rdbuf();
  for (const char* action : {"\"consent\"", "\"background\"", "\"return\"", "\"click\"", "\"end\""})
    EXPECT_THAT(inputs.str(), HasSubstr("\"action\":" + std::string(action)));
  EXPECT_THAT(inputs.str(), HasSubstr("Canvas/Main/Play"));

  const auto replayTimeline = dir_ / "replay.jsonl";
  std::filesystem::remove_all(dir_ / "data");
  game::CommonInfos::restoreInitialValues();
  ASSERT_EQ(run({"--headless", "--scene", "MainMenu", "--input", recording.string(), "--timeline",
                 replayTimeline.string()}),
            0)
      << err_.str();
  const auto text = [](const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream all;
    all << stream.rdbuf();
    return all.str();
  };
  EXPECT_THAT(text(windowTimeline), HasSubstr("\"event\":\"input\""));
  EXPECT_EQ(text(replayTimeline), text(windowTimeline));
}

}  // namespace
}  // namespace desktop
