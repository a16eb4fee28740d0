/*
 * Runs the consent flow, a refresh followed by the form step, against an engine on a temporary
 * data directory, with time moved by hand. GameRun stands for one start of the game, so two of
 * them on the same directory show what the stored answer carries over. The tests compare the
 * problem handed to the callbacks, the resulting ad permissions, the number of forms shown and the
 * file left on disk.
 */
#include "sdk/consent/ConsentService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/EngineFixture.h"
#include "sdk/ads/DeviceClock.h"

namespace consentsdk {
namespace {

using ::testing::HasSubstr;

/// One run of the game on a data directory: an engine, its consent service and a presenter
/// that gives `answer` (or leaves the form open without one).
struct GameRun {
  // The answer is captured by value because the presenter outlives this constructor. When there is
  // an answer, the presenter replies before it returns; without one it never calls reply, so a
  // form that is shown stays open and flow() runs out of steps.
  GameRun(const std::filesystem::path& dataDir, std::optional<ConsentAnswer> answer,
          ConsentSettings settings = {})
      : engine(engine::test::quietOptions(dataDir)) {
    service.configure(std::move(settings));
    service.setPresenter([answer](const std::function<void(ConsentAnswer)>& reply) {
      if (answer) reply(*answer);
    });
  }

  /// Refreshes with `query`, then the form step, as the game's flow does; returns the first
  /// problem, or nothing.
  std::optional<ConsentProblem> flow(const ConsentQuery& query = {}) {
    std::optional<ConsentProblem> result;
    // Kept apart from the result, because an empty result means success and could not be told from
    // a flow still under way.
    bool done = false;
    service.refresh(query, [&](std::optional<ConsentProblem> problem) {
      // A failed refresh ends the flow here, so the form step is never reached and no form is
      // counted.
      if (problem) {
        result = problem;
        done = true;
        return;
      }
      service.showFormIfNeeded([&](std::optional<ConsentProblem> formProblem) {
        result = formProblem;
        done = true;
      });
    });
    // Gives the callbacks at most 100 steps of 0.05, that is 5 simulated seconds, so a lost
    // callback fails the test instead of hanging it. The device clock and the engine are both
    // moved by the same step.
    for (int i = 0; i < 100 && !done; ++i) {
      clock->advance(0.05);
      engine.frame(0.05);
    }
    EXPECT_TRUE(done) << "the flow never completed";
    return result;
  }

  // Must stay the first member: the two below are initialised from it, and members are initialised
  // in the order they are declared.
  engine::Engine engine;
  ConsentService& service = engine.service<ConsentService>();
  std::shared_ptr<adsdk::DeviceClock> clock = adsdk::DeviceClock::of(engine);
};

class ConsentServiceTest : public ::testing::Test {
 protected:
  // The GameRun objects are locals of the test bodies, so their engines are gone before the
  // directory is removed.
  ~ConsentServiceTest() override { std::filesystem::remove_all(dataDir_); }
  std::filesystem::path dataDir_ = engine::test::freshDataDirectory();
};

TEST_F(ConsentServiceTest, OutcomesOfOneFlow) {
  struct Case {
    const char* name;
    std::optional<ConsentAnswer> answer;
    ConsentSettings settings;
    ConsentQuery query;
    // Empty when the flow is expected to succeed.
    std::optional<ConsentProblem::Code> problem;
    bool canRequestAds;
    bool personalised;
    // Forms expected to be shown; in these rows a form shown is also a form answered, so this
    // decides whether a stored file is expected too.
    int forms;
  };
  ConsentSettings elsewhere;
  elsewhere.region = Region::Elsewhere;
  ConsentSettings refreshFails;
  refreshFails.refreshError = "offline";
  ConsentSettings formFails;
  formFails.formError = "form broken";
  const ConsentQuery underAge{true, std::nullopt};
  // The override wins over the configured region: its row keeps the default settings, which do
  // lead to a form in the consent row, yet expects none.
  const ConsentQuery testedElsewhere{false, TestOverrides{Region::Elsewhere, {}}};
  const std::vector<Case> cases = {
      {"consent", ConsentAnswer::Consent, {}, {}, std::nullopt, true, true, 1},
      // A refusal still lets ads be requested, only none chosen from the user's data.
      {"refusal", ConsentAnswer::Refuse, {}, {}, std::nullopt, true, false, 1},
      {"no form needed here", std::nullopt, elsewhere, {}, std::nullopt, true, true, 0},
      {"under age of consent", std::nullopt, {}, underAge, std::nullopt, true, false, 0},
      {"test overrides", std::nullopt, {}, testedElsewhere, std::nullopt, true, true, 0},
      {"refresh error",
       ConsentAnswer::Consent,
       refreshFails,
       {},
       ConsentProblem::Code::RefreshFailed,
       false,
       false,
       0},
      {"form error",
       ConsentAnswer::Consent,
       formFails,
       {},
       ConsentProblem::Code::FormFailed,
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An answer stored by the row before would be picked up by this one and suppress its form.
    std::filesystem::remove_all(dataDir_);
    GameRun run(dataDir_, c.answer, c.settings);
    const auto problem = run.flow(c.query);
    // Wrapping the code in an optional lets success and failure be compared in one step, with no
    // problem equal to an empty expectation.
    EXPECT_EQ(problem ? std::optional(problem->code) : std::nullopt, c.problem);
    if (problem) {
      // The configured error text has to reach the caller unchanged, from whichever step failed.
      EXPECT_EQ(problem->message, c.problem == ConsentProblem::Code::RefreshFailed
                                      ? c.settings.refreshError
                                      : c.settings.formError);
    }
    EXPECT_EQ(run.service.canRequestAds(), c.canRequestAds);
    EXPECT_EQ(run.service.personalisedAdsAllowed(), c.personalised);
    EXPECT_EQ(run.service.formsShown(), c.forms);
    EXPECT_EQ(std::filesystem::exists(run.service.storeFile()), c.forms > 0)
        << "only an answered form is stored";
  }
}

TEST_F(ConsentServiceTest, ASecondRunUsesTheStoredAnswerWithoutAForm) {
  for (ConsentAnswer answer : {ConsentAnswer::Consent, ConsentAnswer::Refuse}) {
    SCOPED_TRACE(answerName(answer));
    // Otherwise the second round would start from the consent stored by the first and never ask
    // for the refusal.
    std::filesystem::remove_all(dataDir_);
    {
      // The inner scope ends the first run, engine included, before the second one opens the same
      // directory.
      GameRun first(dataDir_, answer);
      EXPECT_FALSE(first.flow());
    }
    GameRun second(dataDir_, std::nullopt);  // a form now would never be answered
    EXPECT_FALSE(second.flow());
    EXPECT_EQ(second.service.formsShown(), 0);
    EXPECT_EQ(second.service.state(), ConsentService::State::Answered);
    EXPECT_TRUE(second.service.canRequestAds());
    // A stored refusal is as final as a stored consent: no new form, ads still allowed, but not
    // personalised ones.
    EXPECT_EQ(second.service.personalisedAdsAllowed(), answer == ConsentAnswer::Consent);
  }
}

TEST_F(ConsentServiceTest, AnUnreadableStoredAnswerIsReportedAndAskedAgain) {
  std::filesystem::create_directories(dataDir_);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // run below reads it.
  std::ofstream(dataDir_ / "consent.json") << "{\"answer\": \"maybe\"}";
  GameRun run(dataDir_, ConsentAnswer::Consent);
  // Logged while the run is being set up, before any refresh.
  EXPECT_TRUE(run.engine.errorLog().contains("consent.json: is not a stored consent answer"));
  EXPECT_FALSE(run.flow());
  EXPECT_EQ(run.service.formsShown(), 1);
  // A new store reads the file itself, proving that the unreadable answer was replaced on disk and
  // not just in the service.
  EXPECT_EQ(ConsentStore(dataDir_ / "consent.json").read().answer, ConsentAnswer::Consent);
}

TEST_F(ConsentServiceTest, MisusesGetAProblemNotAHang) {
  GameRun run(dataDir_, ConsentAnswer::Consent);
  std::optional<ConsentProblem> early;
  run.service.showFormIfNeeded([&](std::optional<ConsentProblem> p) { early = p; });
  // Moving the clock is enough for the reply to arrive; no engine frame is needed.
  run.clock->advance(0.1);
  ASSERT_TRUE(early);
  EXPECT_EQ(early->code, ConsentProblem::Code::NotRefreshed);

  // An empty function takes away the presenter GameRun installed. The refresh still succeeds, so
  // the problem comes from the form step, where the default settings call for a form.
  run.service.setPresenter({});
  const auto problem = run.flow();
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->code, ConsentProblem::Code::NoPresenter);
  EXPECT_THAT(problem->describe(), HasSubstr("no way to show the consent form"));
}

}  // namespace
}  // namespace consentsdk
