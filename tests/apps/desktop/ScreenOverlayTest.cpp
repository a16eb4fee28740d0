/*
 * Drives the desktop ad and consent overlays with an engine, an offscreen SDL window and OpenGL,
 * and judges them by the colours of the drawn pixels and by which clicks get through. frame() is
 * the hub: it steps the clock and the engine, hands pending SDL events to the HUD, updates both
 * overlays and draws, so a test calls it before looking for the result of a load, a countdown or a
 * click. click() queues mouse events and runs frames of zero seconds, and choose() aims it at a
 * consent choice. share() reads back the frame drawn last. The parameterised tests repeat the
 * full-screen checks for each ad format listed with them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/AdOverlay.h"
#include "desktop/ConsentDialog.h"
#include "desktop/HudRenderer.h"
#include "desktop/PlayerControls.h"
#include "engine/EngineFixture.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "runner/ConsentForm.h"
#include "runner/InputRecorder.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/consent/ConsentService.h"

namespace desktop {
namespace {

constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

/// The ad and consent stand-ins of an engine drawn in an offscreen window, the device clock
/// stepped by hand as the runner steps it.
class ScreenOverlayTest : public engine::test::EngineTest {
 protected:
  // SDL reads the driver's name when its video part starts, so the variable has to be set before
  // open() makes the first window.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Half the 1280×720 reference in both directions, which is where the 0.5 passed to choiceRect
    // and closeButtonRect comes from.
    open(640, 360);
  }
  void TearDown() override {
    // The HUD is built on the context's window, so it goes before the context does.
    hud_.reset();
    context_.reset();
  }

  // Can be called again in the middle of a test to change the window's size: the engine, the ad
  // service and both overlays are left alone, so loaded banners carry over. The ASSERTs leave only
  // this function, not the test that called it.
  void open(int width, int height) {
    hud_.reset();
    context_.reset();
    width_ = width;
    height_ = height;
    render::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    auto opened = render::GlContext::open(settings);
    ASSERT_TRUE(opened) << opened.errors().front().text();
    context_ = std::move(*opened);
    auto hud = HudRenderer::create(context_->window());
    ASSERT_TRUE(hud);
    hud_ = std::move(*hud);
  }

  /// Moves the device clock and the engine on by `seconds`, then draws a frame.
  void frame(double seconds = 0.1) {
    // The same step goes to the device clock and to the engine, so ad timing and game time stay
    // together. With 0 seconds both stand still and the frame only handles input and draws.
    now_ += seconds;
    clock_->advanceTo(now_);
    engine_.frame(seconds);
    SDL_Event event;
    // Events reach the HUD before the overlays update and draw, so a click queued before frame()
    // is seen in that very frame.
    while (SDL_PollEvent(&event))
      hud_->input().processEvent(event);
    ads_.update(engine_);
    consent_.update(&form_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ScreenOverlay* const overlays[] = {&ads_, &consent_};
    hud_->draw(engine_, false, overlays);
  }

  /// A left click at window pixel (x, y), over three frames.
  void click(float x, float y) {
    // Move, press and release each get a frame of their own, so the HUD sees the pointer arrive
    // before the button goes down and sees it held before it goes up. The frames last 0 seconds,
    // so a click uses up none of an ad's countdown.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(context_->window());
    move.motion.x = static_cast<int>(x);
    move.motion.y = static_cast<int>(y);
    SDL_PushEvent(&move);
    frame(0.0);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = move.motion.windowID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = move.motion.x;
    press.button.y = move.motion.y;
    SDL_PushEvent(&press);
    frame(0.0);
    // Copying the press keeps the window, button and position equal, so the release lands where
    // the press did.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);
    frame(0.0);
  }

  /// Clicks the consent dialog's choice for `answer` (at half scale), then draws a frame.
  void choose(consentsdk::ConsentAnswer answer) {
    // The size and scale are fixed, so this works only while the window is 640×360. The click goes
    // to the middle of the choice.
    const HudRect r = ConsentDialog::choiceRect(answer, 640, 360, 0.5f);
    click((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    frame();
  }

  /// Share of the pixels in [x0, x1) × [y0, y1) (window pixels from the top-left) of
  /// colour (r, g, b).
  double share(int x0, int y0, int x1, int y1, int r, int g, int b) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    // The buffer has no room for padding between rows. The default alignment of 4 would pad any
    // row whose width times 3 is not a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::size_t hits = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // OpenGL returns the bottom row first, so y is turned over: in a window 360 high, y = 0
        // reads row 359 of the buffer.
        const auto* c = &pixels[((static_cast<std::size_t>(height_ - 1 - y)) * width_ + x) * 3];
        // Only an exact match of all three channels counts. Text and blended edges over a banner
        // are misses, so the tests ask for a share such as 0.7 and not for 1.
        hits += c[0] == r && c[1] == g && c[2] == b;
        ++total;
      }
    }
    // The rectangle must hold at least one pixel; an empty one would give 0/0, which is not a
    // number and fails every comparison.
    return static_cast<double>(hits) / static_cast<double>(total);
  }
  double bannerShare(int x0, int y0, int x1, int y1) {
    return share(x0, y0, x1, y1, AdOverlay::kBannerRed, AdOverlay::kBannerGreen,
                 AdOverlay::kBannerBlue);
  }

  // Declared before hud_, so that without TearDown's resets the HUD would still be destroyed
  // first.
  std::unique_ptr<render::GlContext> context_;
  std::unique_ptr<HudRenderer> hud_;
  int width_ = 0;
  int height_ = 0;
  adsdk::AdService& service_ = engine_.service<adsdk::AdService>();
  std::shared_ptr<adsdk::DeviceClock> clock_ = adsdk::DeviceClock::of(engine_);
  double now_ = 0;
  // Built without a preset answer: in these tests the answer comes from a click on the dialog.
  runner::ConsentForm form_{std::nullopt};
  AdOverlay ads_;
  ConsentDialog consent_;
};

TEST_F(ScreenOverlayTest, BannersSitAtTheirAnchorsScaledWithTheWindow) {
  // Both handles stay in the test, as the corner banner is hidden through its own later on.
  const auto bottom =
      service_.createBanner(kTestBanner, adsdk::BannerSize::standard(), adsdk::Anchor::Bottom);
  const auto corner =
      service_.createBanner(kTestBanner, adsdk::BannerSize::rectangle(), adsdk::Anchor::TopRight);
  bottom->load({});
  corner->load({});
  // Loading runs on the device clock, so the banners appear only after time has passed; one second
  // is enough.
  frame(1.0);
  // 640×360 is half the 1280×720 reference: a 160×25 strip at the bottom's middle and a
  // 150×125 box in the top-right corner.
  EXPECT_GT(bannerShare(244, 337, 396, 358), 0.7);
  // The strip begins at y = 335, so the rows just above it must hold no banner pixel at all. This
  // catches a banner drawn too large or too high.
  EXPECT_EQ(bannerShare(0, 300, 640, 333), 0.0);
  EXPECT_GT(bannerShare(494, 2, 638, 121), 0.7);
  EXPECT_EQ(bannerShare(0, 130, 640, 330), 0.0);

  corner->hide();
  // At full scale the bottom strip measures 320×50 and spans x 480 to 800 and y 670 to 720. The
  // area checked stays a few pixels inside it.
  open(1280, 720);
  frame();
  EXPECT_GT(bannerShare(484, 673, 796, 717), 0.7);
  EXPECT_EQ(bannerShare(0, 600, 1280, 665), 0.0);
  EXPECT_EQ(bannerShare(980, 0, 1280, 250), 0.0) << "a hidden banner is not drawn";
}

TEST_F(ScreenOverlayTest, BannersStayOverTheHudAsAdsAndTheFormComeAndGo) {
  // A HUD strip across the top, under a top-left banner, as in play.
  auto& strip = engine_.createObject("Strip");
  strip.addComponent<engine::Panel>();
  auto& rect = strip.addComponent<engine::UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.offsetMax = {0, 60};
  const auto banner =
      service_.createBanner(kTestBanner, adsdk::BannerSize::standard(), adsdk::Anchor::TopLeft);
  banner->load({});
  frame(1.0);
  // The banner must be seen over the strip first, or the later checks that it is still on top
  // would prove nothing.
  ASSERT_GT(bannerShare(4, 2, 156, 22), 0.7);

  service_.setPersonViewing(true);
  std::shared_ptr<adsdk::FullScreenAd> ad;
  // The ad arrives through the callback during the next frame; until then the pointer is null.
  service_.load(adsdk::AdFormat::Interstitial, kTestInterstitial, {},
                [&ad](std::shared_ptr<adsdk::FullScreenAd> loaded, auto) { ad = loaded; });
  frame(1.0);
  ASSERT_TRUE(ad);
  ad->show();
  frame();
  EXPECT_LT(bannerShare(4, 2, 156, 22), 0.1) << "a full-screen ad covers the banners";
  // Runs out the interstitial's 5 seconds, after which the click at (618, 22), inside the close
  // button, takes the ad away.
  frame(5.0);
  click(618, 22);
  frame();
  ASSERT_FALSE(ads_.coversHud());
  // This point is on the strip but right of the banner, which ends at x = 160. Touching a HUD
  // window could bring it to the front, so the banner is measured again afterwards.
  click(320, 20);  // the player touches the HUD
  EXPECT_GT(bannerShare(4, 2, 156, 22), 0.7);

  auto& consent = engine_.service<consentsdk::ConsentService>();
  consent.setPresenter(form_.presenter());
  // The form is asked for from within the refresh callback, so it opens only once the refresh has
  // been answered in the next frame.
  consent.refresh({}, [&consent](const auto&) { consent.showFormIfNeeded([](auto) {}); });
  frame(1.0);
  ASSERT_TRUE(form_.isOpen());
  choose(consentsdk::ConsentAnswer::Consent);
  ASSERT_FALSE(form_.isOpen());
  click(320, 20);
  EXPECT_GT(bannerShare(4, 2, 156, 22), 0.7);
}

/// A full-screen format with a published test unit, and whether watching it pays.
struct FullScreenCase {
  adsdk::AdFormat format;
  const char* unit;
  double viewSeconds;  // the default network's
  bool pays;
};

class FullScreenOverlayTest : public ScreenOverlayTest,
                              public ::testing::WithParamInterface<FullScreenCase> {
 protected:
  /// A button filling the middle of the window that counts its clicks in clicks_.
  void addButtonUnderTheAd() {
    // The anchors meet at the window's centre and the offsets reach out evenly from there, so a
    // click at (320, 180) in the 640×360 window hits the button.
    auto& object = engine_.createObject("Under");
    auto& button = object.addComponent<engine::Button>();
    button.addListener([this] { ++clicks_; });
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.offsetMin = {-300, -100};
    rect.offsetMax = {300, 100};
  }
  // Returns null when the load has not succeeded within one second of clock time, so callers
  // assert on the result before they use it.
  std::shared_ptr<adsdk::FullScreenAd> loadAd() {
    std::shared_ptr<adsdk::FullScreenAd> ad;
    service_.load(GetParam().format, GetParam().unit, {},
                  [&ad](std::shared_ptr<adsdk::FullScreenAd> loaded, auto) { ad = loaded; });
    frame(1.0);
    return ad;
  }
  double coverShare() {
    // Measured over the whole window. The title and the close button take some pixels from the
    // cover, so a covered window gives a high share but not 1.
    return share(0, 0, width_, height_, AdOverlay::kCoverRed, AdOverlay::kCoverGreen,
                 AdOverlay::kCoverBlue);
  }

  int clicks_ = 0;
};

TEST_P(FullScreenOverlayTest, CoversTheHudAndClosesOnlyAfterItsCountdown) {
  service_.setPersonViewing(true);
  const auto recording = dataDir_ / "inputs.jsonl";
  // A false result means that recording has begun. Notes are timed by the test's own clock.
  ASSERT_FALSE(engine_.service<runner::InputRecorder>().start(
      recording, [this] { return now_; }, nullptr));
  addButtonUnderTheAd();
  // Shows that the button works before the ad comes; otherwise the unchanged count under the ad
  // would mean nothing.
  click(320, 180);
  ASSERT_EQ(clicks_, 1) << "the HUD takes clicks while no ad covers it";

  const auto ad = loadAd();
  ASSERT_TRUE(ad);
  std::atomic<bool> closed = false, paid = false;
  ad->onClosed([&closed] { closed = true; });
  ad->show([&paid](const adsdk::Reward&) { paid = true; });
  frame();
  EXPECT_GT(coverShare(), 0.8);
  EXPECT_TRUE(engine_.inBackground()) << "the ad has the screen";
  click(320, 180);
  EXPECT_EQ(clicks_, 1) << "the HUD under the ad takes no clicks";

  // At half scale the close button, 8 px from the top-right corner, would be 28 px square:
  // it stays a fingertip's 48.
  const HudRect close = AdOverlay::closeButtonRect(640, 360, 0.5f);
  EXPECT_EQ(close, (HudRect{584, 8, 632, 56}));
  EXPECT_EQ(AdOverlay::closeButtonRect(1280, 720, 1), (HudRect{1208, 16, 1264, 72}))
      << "at full scale it is drawn larger than a fingertip";
  click(618, 22);
  // Together with the 0.1 s frame after show() this stops 0.9 s short of the end: for a 5 s ad the
  // click comes at 4.1 s and must fail. The next full second takes it to 5.1 s.
  frame(GetParam().viewSeconds - 1.0);
  click(618, 22);
  EXPECT_TRUE(ad->onScreen()) << "the countdown is not over";
  frame(1.0);
  EXPECT_FALSE(paid) << "nothing pays before the viewer closes the ad";
  click(618, 22);
  frame();
  EXPECT_FALSE(ad->onScreen());
  EXPECT_TRUE(closed);
  EXPECT_EQ(paid, GetParam().pays);
  // The close that worked is noted for a replay, once; the early tries are not.
  std::ifstream in(recording);
  const std::string lines{std::istreambuf_iterator<char>(in), {}};
  // Equal first and last positions mean at most one entry, but they are also equal when there is
  // none, so the next check is needed too.
  EXPECT_EQ(lines.find("\"action\":\"closeAd\""), lines.rfind("\"action\":\"closeAd\""));
  EXPECT_NE(lines.find("\"action\":\"closeAd\""), std::string::npos) << lines;
  EXPECT_FALSE(ads_.coversHud());
  EXPECT_FALSE(engine_.inBackground());
  EXPECT_LT(coverShare(), 0.1);
  EXPECT_NE(std::string_view(AdOverlay::titleOf(GetParam().format)).find("Test "),
            std::string_view::npos)
      << "every ad says it is a test ad";
}

TEST_P(FullScreenOverlayTest, LeavesTheGameInTheBackgroundWhenTheWindowComesBackUnderIt) {
  service_.setPersonViewing(true);
  // A Pause button, as the pause key would find on the HUD.
  auto& pauseObject = engine_.createObject("Pause");
  auto& pause = pauseObject.addComponent<engine::Button>();
  pause.clickBindings().push_back(engine::Binding{{}, "Pause", {}});
  int pauses = 0;
  pause.addListener([&pauses] { ++pauses; });
  PlayerControls controls;
  // Asks coversHud() anew for each event, so the controls are told whether an ad is up at that
  // moment.
  const auto windowEvent = [&](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    controls.handle(event, engine_, ads_.coversHud());
  };
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;

  const auto ad = loadAd();
  ASSERT_TRUE(ad);
  // Focus is gained and lost again to put the game in the background before the ad is shown.
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(engine_.inBackground());
  ad->show();  // say, a timed ad while the player looks elsewhere
  frame();
  ASSERT_TRUE(ads_.coversHud());
  // Focus alone would bring the game back, but the ad still covers it, so it has to stay in the
  // background.
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine_.inBackground()) << "the game comes back when the ad closes";
  controls.handle(escape, engine_, ads_.coversHud());
  EXPECT_EQ(pauses, 0) << "the pause key does not reach the game under the ad";

  frame(GetParam().viewSeconds);
  click(618, 22);
  frame();
  ASSERT_FALSE(ads_.coversHud());
  EXPECT_FALSE(engine_.inBackground());
  // The same key press, sent once the ad is gone, now reaches the Pause button. This proves that
  // the earlier zero was the ad's doing.
  controls.handle(escape, engine_, ads_.coversHud());
  EXPECT_EQ(pauses, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FullScreenOverlayTest,
    ::testing::Values(FullScreenCase{adsdk::AdFormat::Interstitial, kTestInterstitial, 5, false},
                      FullScreenCase{adsdk::AdFormat::Rewarded,
                                     "ca-app-pub-3940256099942544/5224354917", 15, true},
                      FullScreenCase{adsdk::AdFormat::RewardedInterstitial,
                                     "ca-app-pub-3940256099942544/5354046379", 15, true},
                      FullScreenCase{adsdk::AdFormat::AppOpen,
                                     "ca-app-pub-3940256099942544/9257395921", 4, false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so hyphens are
      // taken out of the format's name.
      std::string name(adsdk::formatName(info.param.format));
      std::erase(name, '-');
      return name;
    });

TEST_F(ScreenOverlayTest, TheConsentDialogsChoicesAnswerTheForm) {
  auto& service = engine_.service<consentsdk::ConsentService>();
  service.setPresenter(form_.presenter());
  // The outer optional tells whether the callback ran at all, the inner one whether it reported a
  // problem. A good end is therefore a filled outer and an empty inner value.
  std::optional<std::optional<consentsdk::ConsentProblem>> finished;
  service.refresh({}, [&service, &finished](const auto&) {
    service.showFormIfNeeded([&finished](auto problem) { finished = problem; });
  });
  frame(1.0);
  ASSERT_TRUE(form_.isOpen());
  EXPECT_TRUE(consent_.coversHud());
  choose(consentsdk::ConsentAnswer::Refuse);
  EXPECT_FALSE(form_.isOpen());
  EXPECT_FALSE(consent_.coversHud());
  ASSERT_TRUE(finished);
  EXPECT_FALSE(*finished);
  EXPECT_EQ(service.state(), consentsdk::ConsentService::State::Answered);
  EXPECT_FALSE(service.personalisedAdsAllowed()) << "the player refused";
}

}  // namespace
}  // namespace desktop
