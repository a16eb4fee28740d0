/*
 * Runs the consent flow and the ad manager together and checks that no ad is requested until the
 * flow allows it. Each case sets up stored consent, service settings and a simulated user before
 * the menu loads, then steps frames and compares starts, requests, forms and the error log. The
 * timing tests cover the delay before the flow acts and a scene that has no ad manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

using adsdk::AdFormat;
using consentsdk::ConsentAnswer;
using Kind = adsdk::AdEvent::Kind;

// How a run begins, what the user does, and what should follow. With `stored` set the expected
// number of forms is 0, as the earlier answer still holds.
struct FlowCase {
  const char* name;
  std::optional<ConsentAnswer> stored;  // from an earlier run
  std::optional<ConsentAnswer> answer;  // what the user picks if asked
  consentsdk::ConsentSettings settings;
  bool started;
  bool nonPersonalised;  // the mark on every request
  int forms;
  const char* logged;  // empty: nothing is logged
  friend void PrintTo(const FlowCase& c, std::ostream* out) { *out << c.name; }
};

// Sets just one of the two errors, so each failing case stops at a single known step.
consentsdk::ConsentSettings failing(bool refresh) {
  consentsdk::ConsentSettings settings;
  (refresh ? settings.refreshError : settings.formError) = "no network";
  return settings;
}

class ConsentFlowTest : public test::AdsTest, public ::testing::WithParamInterface<FlowCase> {
 protected:
  // Must be called before loadMenu, so that the stored answer, settings and presenter are in place
  // when the scene's consent manager starts.
  void prepareConsent(const FlowCase& c) {
    if (c.stored) consentsdk::ConsentStore(dataDir_ / "consent.json").write(*c.stored);
    consent().configure(c.settings);
    const auto answer = c.answer;
    // With no answer given the form is never replied to, so a second run that asked again would
    // stay stuck and not start the ads.
    consent().setPresenter([answer](const std::function<void(ConsentAnswer)>& reply) {
      if (answer) reply(*answer);
    });
  }
};

TEST_P(ConsentFlowTest, TheAdManagerStartsOnlyWhenAdsMayBeRequested) {
  const FlowCase& c = GetParam();
  prepareConsent(c);
  loadMenu(R"("ShowTestAds": true, "showAppOpenAd": true)", 4096, true);
  // What the menu asks for in its first frame and at Play, before anyone has answered.
  for (const char* operation :
       {"showAdMobBannerTopLeft", "showAdMobBannerTopRight", "hideAdmobBottomLeftBanner",
        "showAdMobRectangleBannerBottomLeft", "showAdmobInterstitial", "hideAdmobBottomLeftBanner",
        "ShowAdmobRewardVideoRewardInter", "ShowAdmobAppOpenAd"})
    call(operation);
  // 600 frames are 10 s, enough for the flow, the start and the last staggered load 6 s after it.
  // The check comes before each step, so a request made by the menu's early calls is caught before
  // the first frame.
  for (int frame = 0; frame < 600; ++frame) {
    if (!consent().canRequestAds()) {
      ASSERT_TRUE(seen(Kind::Request).empty()) << "requested before the flow allowed ads";
    }
    step();
  }
  EXPECT_EQ(ads().starts(), c.started ? 1 : 0);
  EXPECT_EQ(requests(AdFormat::Interstitial), c.started ? 5u : 0u)
      << "the staggered first loads; the early show is dropped, not kept for later";
  EXPECT_EQ(seen(Kind::Shown).size(), 0u);
  // The banners still wanted once the flow ends go up then; the hidden rectangle does not.
  EXPECT_EQ(requests(AdFormat::Banner), c.started ? 2u : 0u);
  // The rectangle was hidden again before the flow ended, so only the top-left and top-right
  // banners are requested, and it never gets a view.
  EXPECT_EQ(inspect().loaded(BannerSlot::TopLeft), c.started);
  EXPECT_FALSE(inspect().view(BannerSlot::RectangleBottomLeft));
  for (const auto& request : seen(Kind::Request))
    EXPECT_EQ(request.nonPersonalised, c.nonPersonalised) << adsdk::formatName(request.format);
  EXPECT_EQ(consent().formsShown(), c.forms);
  EXPECT_EQ(consent().lastQuery()->underAgeOfConsent, false);
  EXPECT_FALSE(consent().lastQuery()->testing);
  if (*c.logged) {
    EXPECT_TRUE(engine_.errorLog().contains(c.logged)) << engine_.errorLog().lines().front();
  } else {
    EXPECT_EQ(engine_.errorLog().count(), 0u);
  }
}

// Refusing still starts the service, but every request carries the non-personalised mark. After
// either error nothing starts, and a form that failed does not count as shown.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentFlowTest,
    ::testing::Values(
        FlowCase{"consent", std::nullopt, ConsentAnswer::Consent, {}, true, false, 1, ""},
        // A refusal allows ads chosen without the user's data.
        FlowCase{"refusal", std::nullopt, ConsentAnswer::Refuse, {}, true, true, 1, ""},
        FlowCase{
            "second run, consented", ConsentAnswer::Consent, std::nullopt, {}, true, false, 0, ""},
        FlowCase{"second run, refused", ConsentAnswer::Refuse, std::nullopt, {}, true, true, 0, ""},
        FlowCase{"refresh error", std::nullopt, ConsentAnswer::Consent, failing(true), false, false,
                 0, "the consent information could not be updated: code 1: no network"},
        FlowCase{"form error", std::nullopt, ConsentAnswer::Consent, failing(false), false, false,
                 0, "the consent form failed: code 2: no network"}));

class ConsentTimingTest : public test::AdsTest {};

// A stored answer and an instant refresh remove every other wait. After 12 frames (0.2 s) nothing
// has started; after 18 (0.3 s) the service has, so the delay lies between the two.
TEST_F(ConsentTimingTest, WithNoFormNeededAdsStartAQuarterSecondAfterTheObjectStarts) {
  consentsdk::ConsentStore(dataDir_ / "consent.json").write(ConsentAnswer::Consent);
  consentsdk::ConsentSettings instant;
  instant.refreshSeconds = 0.0;
  consent().configure(instant);
  loadMenu(R"("ShowTestAds": true)", 4096, true);
  run(0.2);
  EXPECT_EQ(ads().starts(), 0);
  run(0.1);
  EXPECT_EQ(ads().starts(), 1);
}

// The scene is written and loaded by hand, because loadMenu always adds an ad manager and asserts
// that one exists. The flow must cope with there being none to start, without logging an error.
TEST_F(ConsentTimingTest, ASceneWithoutAnAdManagerCompletesTheFlowAndStartsNothing) {
  write("scenes/Menu.json",
        R"({"objects": [{"name": "Consent", "components": [{"type": "UmpManager"}]}]})");
  consent().setPresenter(
      [](const std::function<void(ConsentAnswer)>& reply) { reply(ConsentAnswer::Consent); });
  useContent(registerAdsComponents);
  ASSERT_TRUE(engine::SceneManager::of(engine_).loadNow(0).empty());
  run(3.0);
  EXPECT_EQ(consent().state(), consentsdk::ConsentService::State::Answered);
  EXPECT_EQ(ads().starts(), 0);
  EXPECT_EQ(engine_.errorLog().count(), 0u);
}

}  // namespace
}  // namespace game
