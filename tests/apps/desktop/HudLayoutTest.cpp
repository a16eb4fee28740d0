/*
 * Checks how the HUD's screen objects turn into window-pixel rectangles, from pure arithmetic up
 * to the game's own scenes. The first two tests call the static placing functions with fixed
 * numbers and need no engine. The fixture then builds small object trees in a real engine, has a
 * HudLayout walk them with build(), and looks nodes up by object address. The last tests run a
 * scene of the game for one frame, switch its screens on, and lay the result out at several window
 * sizes, to check fit, touch size, storage reuse and banner overlap. Expected values are written
 * in reference pixels of a 1280×720 screen and multiplied by the layout's scale.
 */
#include "desktop/HudLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "ads/BannerPlacements.h"
#include "common/GameComponents.h"
#include "desktop/AdOverlay.h"
#include "desktop/HudSkin.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"
#include "support/CountingAllocator.h"

namespace desktop {
namespace {

// One case for place(): anchors are fractions of the window, offsets are reference pixels that get
// scaled, and the expected rectangle is in window pixels with y growing downwards.
struct Placement {
  const char* what;
  float width, height;
  engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  HudRect expected;
};

TEST(HudLayoutTest, AnchoredRectanglesScaleWithTheWindow) {
  const Placement table[] = {
      {"stretched over the screen", 1280, 720, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
      {"stretched over the phone", 2340, 1080, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 2340, 1080}},
      {"top strip", 1280, 720, {0, 0}, {1, 0}, {0, 0}, {0, 56}, {0, 0, 1280, 56}},
      // The phone is 1.5 times the reference height: fixed sizes grow by 1.5.
      {"top strip, phone", 2340, 1080, {0, 0}, {1, 0}, {0, 0}, {0, 56}, {0, 0, 2340, 84}},
      {"centred box",
       1280,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {-240, -160},
       {240, 160},
       {400, 200, 880, 520}},
      {"centred box, phone",
       2340,
       1080,
       {.5f, .5f},
       {.5f, .5f},
       {-240, -160},
       {240, 160},
       {810, 300, 1530, 780}},
      {"pinned bottom-right",
       1280,
       720,
       {1, 1},
       {1, 1},
       {-190, -200},
       {-10, -20},
       {1090, 520, 1270, 700}},
      {"pinned bottom-right, phone",
       2340,
       1080,
       {1, 1},
       {1, 1},
       {-190, -200},
       {-10, -20},
       {2055, 780, 2325, 1050}},
      // Narrower than 16:9: the width limits the scale, so the reference screen fits.
      {"centred box, 4:3",
       960,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {-240, -160},
       {240, 160},
       {300, 240, 660, 480}},
  };
  for (const Placement& row : table) {
    // Names the row in a failure message, since the expectations below are the same lines for each
    // row.
    SCOPED_TRACE(row.what);
    engine::UiRect rect;
    rect.anchorMin = row.anchorMin;
    rect.anchorMax = row.anchorMax;
    rect.offsetMin = row.offsetMin;
    rect.offsetMax = row.offsetMax;
    // The scale is the smaller of width/1280 and height/720: 2340×1080 gives min(1.83, 1.5) = 1.5,
    // and 960×720 gives min(0.75, 1) = 0.75.
    const float scale = HudLayout::scaleFor(row.width, row.height);
    // Each edge is the anchor's share of the window plus the scaled offset. For the bottom-right
    // box on the phone, x0 = 2340 - 190 × 1.5 = 2055 and y0 = 1080 - 200 × 1.5 = 780.
    const HudRect got = HudLayout::place(rect, {0, 0, row.width, row.height}, scale);
    EXPECT_FLOAT_EQ(got.x0, row.expected.x0);
    EXPECT_FLOAT_EQ(got.y0, row.expected.y0);
    EXPECT_FLOAT_EQ(got.x1, row.expected.x1);
    EXPECT_FLOAT_EQ(got.y1, row.expected.y1);
  }
}

TEST(HudLayoutTest, ASlidersTextStandsBesideItsTrack) {
  // 400 wide, so the shares in the last two cases are fractions of 400, counted from the left edge
  // at 100.
  const HudRect row{100, 50, 500, 94};
  const struct {
    const char* what;
    // The text width is already in window pixels: at scale 2 the 130 stays 130 and just the
    // padding on both sides of it doubles.
    float textWidth, scale, split;
  } cases[] = {
      {"a caption", 150, 1, 100 + 150 + 2 * HudLayout::kPadding},
      {"twice the size", 130, 2, 100 + 130 + 4 * HudLayout::kPadding},
      {"a short caption takes the least share, so stacked sliders' tracks line up", 40, 1,
       100 + 400 * HudLayout::kSliderTextLeast},
      {"a caption too long for the row keeps the track its share", 380, 1,
       100 + 400 * HudLayout::kSliderTextShare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The split is the text's width plus padding, held between the least and the greatest share of
    // the row.
    const SliderRects parts = HudLayout::sliderParts(row, c.textWidth, c.scale);
    // Text and track share the split as an edge and keep the row's full height, so they neither
    // overlap nor leave a gap.
    EXPECT_EQ(parts.text, (HudRect{100, 50, c.split, 94}));
    EXPECT_EQ(parts.track, (HudRect{c.split, 50, 500, 94}));
  }
}

class HudLayoutSceneTest : public ::testing::Test {
 protected:
  // options() also fills dir_, so this relies on dir_ being constructed before engine_.
  HudLayoutSceneTest() : engine_(options()) {}
  ~HudLayoutSceneTest() override {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  engine::EngineOptions options() {
    std::random_device seed;
    // The random suffix keeps tests running at the same time out of each other's data.
    dir_ = std::filesystem::temp_directory_path() / ("cg-hud-layout-" + std::to_string(seed()));
    engine::EngineOptions o;
    o.dataDirectory = dir_;
    o.echoErrorsToStderr = false;
    return o;
  }
  // Finds the node by the object's address; null means the layout left the object out. The pointer
  // leads into the layout's own list, so read it before the next build().
  const HudNode* node(const HudLayout& layout, const engine::SceneObject& object) {
    for (const HudNode& n : layout.nodes())
      if (n.object == &object) return &n;
    return nullptr;
  }

  // Must stay declared above engine_: members are constructed in declaration order, and options()
  // assigns this path while engine_ is being initialised.
  std::filesystem::path dir_;
  engine::Engine engine_;
};

TEST_F(HudLayoutSceneTest, ChildrenWithoutRectsStackBelowThePanelTitleAndHiddenOnesAreLeftOut) {
  auto& panel = engine_.createObject("Pause");
  panel.addComponent<engine::Panel>().title = "Paused";
  auto& rect = panel.addComponent<engine::UiRect>();
  // Both anchors at the centre make the offsets distances from (640, 360): the panel covers x
  // 440..840 and y 210..510 at scale 1.
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.offsetMin = {-200, -150};
  rect.offsetMax = {200, 150};
  auto& resume = engine_.createObject("Resume", &panel);
  resume.addComponent<engine::Button>();
  auto& hidden = engine_.createObject("Hidden", &panel);
  hidden.addComponent<engine::Button>();
  hidden.setActive(false);
  // No UI of its own: its children lay out as the panel's.
  auto& group = engine_.createObject("Group", &panel);
  auto& home = engine_.createObject("Home", &group);
  home.addComponent<engine::Button>();
  auto& loose = engine_.createObject("Loose");
  loose.addComponent<engine::Slider>();

  HudLayout layout;
  layout.build(engine_, 1280, 720);
  // Panel, Resume, Home and Loose. This is an ASSERT because the lines below index the list and
  // would read past its end if it were empty.
  ASSERT_EQ(layout.nodes().size(), 4u);
  // A panel comes before its children in the list.
  EXPECT_EQ(layout.nodes()[0].object, &panel);
  EXPECT_EQ(layout.nodes()[0].kind, HudKind::Panel);
  EXPECT_EQ(node(layout, hidden), nullptr);
  EXPECT_EQ(node(layout, group), nullptr);

  // 210 is the panel's top edge, 360 - 150; the first row starts under the padding and the title.
  const float top = 210 + HudLayout::kPadding + HudLayout::kTitleHeight;
  const HudRect first = node(layout, resume)->rect;
  // The row spans the panel's 440..840 less 10 on each side.
  EXPECT_EQ(first, (HudRect{450, top, 830, top + HudLayout::kRowHeight}));
  const HudRect second = node(layout, home)->rect;
  // Home follows Resume after a single gap: the hidden button between them takes no row, and
  // neither does the group around Home.
  EXPECT_FLOAT_EQ(second.y0, first.y1 + HudLayout::kGap);
  EXPECT_FLOAT_EQ(second.x0, first.x0);

  // A top-level object without a rect is docked at the right edge, below the top strip.
  const HudRect docked = node(layout, loose)->rect;
  EXPECT_FLOAT_EQ(docked.x1, 1280 - HudLayout::kDockMargin);
  EXPECT_FLOAT_EQ(docked.width(), HudLayout::kDockWidth);
  EXPECT_FLOAT_EQ(docked.y0, HudLayout::kDockTop);

  // Twice the size: everything doubles.
  layout.build(engine_, 2560, 1440);
  // 2560×1440 gives scale 2, so 450 becomes 900 and 830 becomes 1660. The same layout object is
  // built again, which replaces its earlier nodes.
  EXPECT_EQ(node(layout, resume)->rect,
            (HudRect{900, 2 * top, 1660, 2 * (top + HudLayout::kRowHeight)}));

  // An inactive parent takes its whole subtree out, although Resume and Home are still active
  // themselves; Loose alone remains.
  panel.setActive(false);
  layout.build(engine_, 1280, 720);
  EXPECT_EQ(layout.nodes().size(), 1u);
}

// A stacked joystick leaves room above and below its circle for its direction words: the
// word above stays clear of the panel's title, the word below of the panel's edge.
TEST_F(HudLayoutSceneTest, AStackedJoystickLeavesRoomForItsWordsBelowThePanelTitle) {
  // The panel gets no UiRect, so its place comes from docking and its height from what is stacked
  // inside it.
  auto& panel = engine_.createObject("LoaderStick");
  panel.addComponent<engine::Panel>().title = "Bucket";
  auto& stick = engine_.createObject("HingeController", &panel);
  stick.addComponent<engine::Joystick>();

  // Both windows are 16:9, 1280×720 and 2560×1440, so the scale is exactly 1 and then 2.
  for (const float width : {1280.0f, 2560.0f}) {
    HudLayout layout;
    layout.build(engine_, width, width * 9 / 16);
    const float scale = layout.scale();
    const HudRect page = node(layout, panel)->rect;
    const HudRect circle = node(layout, stick)->rect;
    const float titleBottom = page.y0 + (HudLayout::kPadding + HudLayout::kTitleHeight) * scale;
    EXPECT_FLOAT_EQ(circle.height(), HudLayout::kJoystickSize * scale);
    EXPECT_FLOAT_EQ(circle.width(), circle.height());
    EXPECT_FLOAT_EQ(circle.y0, titleBottom + HudLayout::kStickLabelRoom * scale);
    // The panel ends right after the lower word's room and the padding, which shows that its
    // height was fitted to the stick.
    EXPECT_FLOAT_EQ(page.y1,
                    circle.y1 + (HudLayout::kStickLabelRoom + HudLayout::kPadding) * scale);
    EXPECT_FLOAT_EQ((circle.x0 + circle.x1) / 2, (page.x0 + page.x1) / 2);
  }
}

/// Shows `object` and everything below it.
void showAll(engine::SceneObject& object) {
  // Children carry active flags of their own, so switching on just the top object would leave
  // closed pages inside it hidden. Parents of `object` are left as they are.
  object.setActive(true);
  for (engine::Transform* child : object.transform().children())
    showAll(child->sceneObject());
}

/// Runs the first frame of the shipped `scene` in a fresh data directory and hands the engine
/// to `check` after it.
void checkShippedScene(const char* scene, const std::function<void(engine::Engine&)>& check) {
  SCOPED_TRACE(scene);
  std::random_device seed;
  const auto dir =
      std::filesystem::temp_directory_path() / ("cg-hud-content-" + std::to_string(seed()));
  runner::RunnerOptions options;
  options.headless = true;
  options.content = CG_SHIPPED_CONTENT_DIR;
  options.dataDir = dir;
  options.scene = scene;
  // With a single frame `check` runs once, so counters that callers raise inside it are not
  // multiplied by frames.
  options.frames = 1;
  std::ostringstream out, err;
  runner::HeadlessRunner runner(options, game::registerGameComponents, out, err);
  runner.setFrameHook([&](engine::Engine& engine) {
    check(engine);
    return true;
  });
  // The runner's error text is captured in `err` and shown if the run ends with another code.
  EXPECT_EQ(runner.run(), runner::HeadlessRunner::kOk) << err.str();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

TEST(HudLayoutContentTest, EveryShippedScreenFitsAndStaysReadableOnTheDesktopAndAPhone) {
  for (const char* scene : {"MainMenu", "Game"}) {
    // Counts the nodes looked at, so that a scene yielding an empty layout fails instead of
    // passing without a single check.
    std::size_t checked = 0;
    checkShippedScene(scene, [&](engine::Engine& engine) {
      // Every page at once: each must fit wherever it is shown.
      for (const auto& object : engine.objects()) {
        if (!object->parent() && (object->name() == "Canvas" || object->name() == "Screens"))
          showAll(*object);
      }
      for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, {2340.0f, 1080.0f}}) {
        HudLayout layout;
        // The two windows give scales 1 and 1.5, and the least sizes below grow with them: 40 high
        // becomes 60 on the phone, 120 wide becomes 180.
        layout.build(engine, width, height);
        const float scale = layout.scale();
        for (const HudNode& node : layout.nodes()) {
          SCOPED_TRACE(node.object->path() + " at " + std::to_string(int(width)));
          EXPECT_GE(node.rect.x0, 0);
          EXPECT_GE(node.rect.y0, 0);
          EXPECT_LE(node.rect.x1, width);
          EXPECT_LE(node.rect.y1, height);
          const auto* button = node.object->getComponent<engine::Button>();
          // Nodes that show words: sliders, labels and buttons without an icon. An icon button may
          // be narrower, but still has to meet the touch size below.
          const bool words = node.kind == HudKind::Slider || node.kind == HudKind::Label ||
                             (button && button->icon == engine::ButtonIcon::None);
          if (words) {
            // Room for a line of the HUD's 20-pixel text.
            EXPECT_GE(node.rect.height(), 40 * scale);
            EXPECT_GE(node.rect.width(), 120 * scale);
          }
          const auto* slider = node.object->getComponent<engine::Slider>();
          const bool bar = slider && !slider->interactable();  // shows progress, takes nothing
          // Labels, panels, boxes and progress bars are left out, as they need no finger to hit
          // them.
          if (node.kind != HudKind::Label && node.kind != HudKind::Panel &&
              node.kind != HudKind::Box && !bar) {
            // A fingertip's worth each way.
            EXPECT_GE(node.rect.height(), HudSkin::kMinTouch * scale);
            EXPECT_GE(node.rect.width(), HudSkin::kMinTouch * scale);
          }
          ++checked;
        }
        // The same screens again: the node list keeps its storage.
        const long before = engine::test::allocationCount();
        layout.build(engine, width, height);
        // The count was taken after the loop above, so the trace strings made there do not disturb
        // it; a second build at the same size has to fit in the storage the first one left.
        EXPECT_EQ(engine::test::allocationCount(), before);
      }
    });
    // A node present at both sizes counts twice, so a scene needs at least 21 such nodes: 20 would
    // give 40 and fail.
    EXPECT_GT(checked, 40u) << scene;
  }
}

bool overlap(const HudRect& a, const HudRect& b) {
  // Strict comparisons: rectangles that merely share an edge, such as y 0..56 and y 56..100, do
  // not overlap.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The banners a level can show: the menu's top-left one, which stays, and the top-right one
// and the bottom-left rectangle that the pause, failure and complete screens show. None may
// cover the top strip's pause button, level number or timer, nor those screens' buttons.
TEST(HudLayoutContentTest, TheLevelScreensBannersCoverNoneOfTheirControlsOrTexts) {
  std::size_t checked = 0;
  checkShippedScene("Game", [&](engine::Engine& engine) {
    for (const auto& object : engine.objects()) {
      const std::string path = object->path();
      // The paths are matched exactly and showAll() reaches what lies below them. The screens are
      // switched on together, so one layout holds the controls of them all.
      if (path == "Screens/Hud" || path == "Screens/PausePanel" || path == "Screens/LevelFaild" ||
          path == "Screens/CompletePanel")
        showAll(*object);
    }
    for (const auto& [width, height] :
         {std::pair{1280.0f, 720.0f}, {2340.0f, 1080.0f}, {1024.0f, 768.0f}}) {
      HudLayout layout;
      // 1024×768 is narrower than 16:9, so its width sets the scale: min(0.8, 1.07) = 0.8.
      layout.build(engine, width, height);
      for (const game::BannerSlot slot : {game::BannerSlot::TopLeft, game::BannerSlot::TopRight,
                                          game::BannerSlot::RectangleBottomLeft}) {
        const game::BannerPlacement& banner = game::placementOf(slot);
        // The banner is sized with the layout's own scale, so its rectangle is in the same window
        // pixels as the nodes it is compared with.
        const HudRect covered =
            AdOverlay::bannerRect(banner.size, banner.anchor, width, height, layout.scale());
        for (const HudNode& node : layout.nodes()) {
          // Panels and other backgrounds may lie under a banner; buttons and labels may not.
          if (node.kind != HudKind::Button && node.kind != HudKind::Label) continue;
          EXPECT_FALSE(overlap(node.rect, covered))
              << "the " << banner.slot << " banner covers " << node.object->path() << " at "
              << width << "x" << height;
          ++checked;
        }
      }
    }
  });
  // Three sizes times three banners count a lasting button or label nine times, so three of them
  // would give 27 and fail.
  EXPECT_GT(checked, 30u);
}

}  // namespace
}  // namespace desktop
