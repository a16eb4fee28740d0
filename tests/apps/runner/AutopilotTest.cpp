/*
 * Plays short JSON walkthroughs on a small scene and checks how the autopilot drives, clicks,
 * drags and waits, what it writes to the timeline and how it words a failure. play() parses the
 * script, then alternates the pilot's update with an engine frame on a clock that starts at zero,
 * with an optional hook before each update for changing the scene. Afterwards the tests read
 * pilot_, now_ and the timeline text. That text builds up over several plays, so a test that reads
 * it after a later play clears it first.
 */
#include "runner/Autopilot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Script.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleFixture.h"
#include "runner/ConsentForm.h"
#include "runner/Timeline.h"
#include "support/CountingAllocator.h"

namespace runner {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using State = Autopilot::State;

/// The rig of the test: moves its object along z at 2 m/s per unit of the base stick.
class StickMover : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()
  void update() override {
    // The stick is read anew every frame, so the object stops as soon as the autopilot lets go.
    const float stick = engine::JoystickKit::of(engine()).vertical("BaseController");
    engine::Vector3 at = transform().localPosition();
    // Scaling by the frame's time keeps the speed at 2 m/s at full stick, however long a frame is;
    // the joystick test's times rest on this.
    at.z += stick * 2.0f * static_cast<float>(engine().time().deltaTime());
    transform().setLocalPosition(at);
  }
};

const engine::ComponentType& StickMover::componentType() {
  // The static is built on the first call, and every later call returns the same object.
  static const engine::ComponentType type = engine::ComponentType::define<StickMover>("StickMover")
                                                .base(engine::Script::componentType())
                                                .done();
  return type;
}

class AutopilotTest : public engine::test::VehicleTest {
 protected:
  static constexpr double kStep = 0.02;

  /// Plays `json` (as the file "walk.json") frame by frame until it ends or `seconds` pass,
  /// calling `each` before every frame with the clock; returns how it stood at the end.
  State play(const std::string& json, double seconds,
             const std::function<void(double)>& each = {}) {
    // EXPECT is used because GoogleTest's ASSERT can only return from a void function.
    auto parsed = Walkthrough::parse(json, "walk.json");
    EXPECT_TRUE(parsed) << ::testing::PrintToString(engine::texts(parsed.errors()));
    // Kept in a member, like the pilot, so that tests can still ask for failure() or go on
    // updating the pilot after play() has returned.
    walkthrough_ = std::move(*parsed);
    pilot_ = std::make_unique<Autopilot>(engine_, *walkthrough_, &consent_, &timeline_);
    // The clock starts over with each play, while the engine's own time and scene carry on from
    // the play before.
    for (now_ = 0; now_ <= seconds; now_ += kStep) {
      if (each) each(now_);
      // Leaves before the engine's frame, so now_ is the time of the update that ended the
      // walkthrough. If the seconds run out first, the state returned is still Running.
      if (pilot_->update(now_) != State::Running) break;
      engine_.frame(kStep);
    }
    return pilot_->state();
  }

  /// Game time of the timeline's `index`th line.
  double timeOf(std::size_t index) const {
    // Lines count from 0, and the one asked for must exist, as what was read last is parsed as
    // JSON.
    std::istringstream in(out_.str());
    std::string line;
    for (std::size_t i = 0; i <= index; ++i)
      std::getline(in, line);
    return nlohmann::json::parse(line)["t"].get<double>();
  }

  /// The timeline's step events as "event description".
  std::vector<std::string> stepLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out_.str());
    // Reads both fields from every line, so it suits timelines that hold nothing but step events.
    for (std::string line; std::getline(in, line);) {
      const auto json = nlohmann::json::parse(line);
      lines.push_back(json["event"].get<std::string>() + " " +
                      json["description"].get<std::string>());
    }
    return lines;
  }

  // The size is the full edge length: a box of 4 reaches 2 m to each side of its centre. Being a
  // trigger, it notices colliders without blocking them.
  engine::SceneObject& box(const std::string& name, engine::Vector3 at, engine::Vector3 size) {
    engine::SceneObject& o = engine_.createObject(name);
    o.transform().setPosition(at);
    auto& collider = o.addComponent<engine::BoxCollider>();
    collider.setSize(size);
    collider.setTrigger(true);
    return o;
  }

  engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = engine_.createObject(name);
    o.transform().setParent(&parent.transform(), false);
    return o;
  }

  // Comes before timeline_, which writes into it, so the stream is built first and destroyed last.
  std::ostringstream out_;
  Timeline timeline_{out_};
  // The preset answer is the one that a "consent" step gives.
  ConsentForm consent_{consentsdk::ConsentAnswer::Refuse};
  std::optional<Walkthrough> walkthrough_;
  std::unique_ptr<Autopilot> pilot_;
  double now_ = 0;
};

struct Target {
  const char* name;
  engine::Vector3 at;
};

class AutopilotDriveTest : public AutopilotTest, public ::testing::WithParamInterface<Target> {};

// The vehicle starts at x = 0, z = 0. One target lies ahead to the side, one far behind and one
// close behind, so steering straight ahead reaches none of them.
INSTANTIATE_TEST_SUITE_P(Targets, AutopilotDriveTest,
                         ::testing::Values(Target{"AheadLeft", {-12, 1, 20}},
                                           Target{"FarBehind", {4, 1, -30}},
                                           Target{"JustBehind", {2, 1, -7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AutopilotDriveTest, DrivesTheDrivenVehicleIntoTheTrigger) {
  ground();
  engine::CarController& car = vehicle("Loader", {0, 1.2f, 0});
  const engine::SceneObject& zone = box("Zone", GetParam().at, {4, 4, 4});
  steps(stepsIn(1));  // settle on the springs

  EXPECT_EQ(play(R"({"steps": [{"do": "driveTo", "target": "Zone", "timeout": 60}]})", 60),
            State::Finished)
      << pilot_->failure();

  const engine::Vector3 at = car.transform().position();
  const engine::Vector3 centre = zone.transform().position();
  // Half the zone's 4 m edge: the vehicle's own position must be over the zone, not just a corner
  // of its body. Height is left out.
  EXPECT_LE(std::fabs(at.x - centre.x), 2.0f);
  EXPECT_LE(std::fabs(at.z - centre.z), 2.0f);
  EXPECT_EQ(kit().input(), engine::DriveInput{}) << "lets go of the pedals at the end";
  EXPECT_THAT(stepLines(), ElementsAre("step walk.json /steps/0 driveTo Zone"));
}

TEST_F(AutopilotTest, AStepThatCannotFinishInTimeFailsSayingWhereAndWhat) {
  ground();
  vehicle("Loader", {0, 1.2f, 0});
  // Too far to reach within the 2 s timeout, so the step is bound to fail.
  box("Far", {0, 1, 150}, {4, 4, 4});

  EXPECT_EQ(play(R"({"steps": [{"do": "wait", "seconds": 0.1},
                               {"do": "driveTo", "target": "Far", "timeout": 2}]})",
                 10),
            State::Failed);

  // The 0.1 s wait and the 2 s timeout add up to 2.1 s. Steps begin and end on frames, hence the
  // tolerance of one and a half.
  EXPECT_NEAR(now_, 2.1, 1.5 * kStep);
  // The pattern takes distances from 140 m up to just under 150 m, so the vehicle must have set
  // off towards the zone by the time the step gives up.
  EXPECT_THAT(pilot_->failure(),
              ::testing::MatchesRegex("walk.json /steps/1 \\(driveTo Far\\): the vehicle did not "
                                      "get into 'Far' within 2 s; it is 14[0-9.]* m from its "
                                      "centre"));
  EXPECT_THAT(stepLines(), ElementsAre("step walk.json /steps/0 wait 0.1 s",
                                       "step-failed walk.json /steps/1 driveTo Far"));
}

TEST_F(AutopilotTest, ClicksOnlyWhatIsShownAndDragsASliderOverItsTime) {
  engine::SceneObject& canvas = engine_.createObject("Canvas");
  engine::SceneObject& go = child(canvas, "Go");
  go.setActive(false);
  engine::SceneObject& arm = child(canvas, "Arm");
  arm.setActive(false);
  engine::SceneObject& hint = child(canvas, "Hint");
  hint.setActive(false);
  hint.addComponent<engine::Button>();
  child(canvas, "Never").setActive(false);
  // The slider becomes visible only through this click, so the second step cannot work unless the
  // first one really pressed the button.
  go.addComponent<engine::Button>().addListener([&arm] { arm.setActive(true); });
  auto& slider = arm.addComponent<engine::Slider>();
  slider.setMaxValue(22);
  slider.setWholeNumbers(true);
  std::vector<std::pair<double, float>> heard;
  // Stores the play clock with each value, so the pace of the drag can be checked as well as its
  // values.
  slider.addListener([&](float value) { heard.emplace_back(now_, value); });

  // The two hidden targets differ in "optional": the third step is skipped and the walkthrough
  // goes on, while the fourth fails and ends it.
  const State end = play(R"({"steps": [
      {"do": "click", "path": "Canvas/Go"},
      {"do": "slider", "path": "Canvas/Arm", "value": 22, "seconds": 2},
      {"do": "click", "path": "Canvas/Hint", "timeout": 0.5, "optional": true},
      {"do": "click", "path": "Canvas/Never", "timeout": 0.5}]})",
                         10, [&](double t) {
                           // The small margin is for the clock, which is a sum of 0.02 s steps and
                           // may fall just short of 1.0. Once Go is active the condition no longer
                           // holds.
                           if (t >= 1.0 - 1e-9 && !go.activeSelf() && !arm.activeSelf())
                             go.setActive(true);
                         });

  EXPECT_EQ(end, State::Failed);
  EXPECT_EQ(pilot_->failure(),
            "walk.json /steps/3 (click Canvas/Never): nothing could be clicked within 0.5 s: "
            "'Canvas/Never' is hidden");
  // Shown at 1.0 and clicked then; the drag starts a frame later from 0 and, taking whole
  // numbers, goes through every one on its way, each as the even drag passes its half.
  ASSERT_EQ(heard.size(), 22u);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].second, static_cast<float>(i + 1));
    // Value 1 is due when the drag passes 0.5, at 1.02 + 2 × 0.5 / 22, about 1.065 s. Value 22 is
    // due at 21.5, about 2.975 s.
    EXPECT_NEAR(heard[i].first, 1.02 + 2.0 * (static_cast<double>(i) + 0.5) / 22, kStep);
  }
  EXPECT_NEAR(timeOf(0), 1.0, 1e-6);
  EXPECT_NEAR(timeOf(1), 1.02 + 2.0, 1e-6) << "the drag takes its whole time";
  EXPECT_THAT(stepLines(), ElementsAre("step walk.json /steps/0 click Canvas/Go",
                                       "step walk.json /steps/1 slider Canvas/Arm to 22 over 2 s",
                                       "step-skipped walk.json /steps/2 click Canvas/Hint",
                                       "step-failed walk.json /steps/3 click Canvas/Never"));
}

// A prompt that hides itself at 22 ends the drag there, a little before its time; one that
// hides itself short of the value breaks it off.
TEST_F(AutopilotTest, ASliderThatHidesItselfAtTheValueEndsTheDrag) {
  // Each round makes a prompt with a name of its own, since the one before stays in the scene,
  // hidden.
  for (const float hideAt : {22.0f, 21.0f}) {
    SCOPED_TRACE(hideAt);
    engine::SceneObject& prompt = engine_.createObject("Prompt" + std::to_string(int(hideAt)));
    auto& slider = prompt.addComponent<engine::Slider>();
    slider.setMaxValue(22);
    slider.setWholeNumbers(true);
    slider.addListener([&prompt, hideAt](float value) {
      // Comparing floats for equality works here because the slider gives whole numbers, and 21
      // and 22 are exact.
      if (value == hideAt) prompt.setActive(false);
    });
    // The 3 s timeout lies within the 5 s of play, so a drag that is broken off ends as Failed and
    // not as Running.
    const State end = play(R"({"steps": [{"do": "slider", "path": ")" + prompt.name() +
                               R"(", "value": 22, "seconds": 1, "timeout": 3}]})",
                           5);
    EXPECT_EQ(end, hideAt == 22.0f ? State::Finished : State::Failed) << pilot_->failure();
  }
}

TEST_F(AutopilotTest, HoldsAJoystickUntilAColliderEntersAZoneThenForAWhile) {
  engine::SceneObject& rig = engine_.createObject("Rig");
  rig.addComponent<StickMover>();
  // The collider sits on a child, so it moves only because its parent does; the step finds it by
  // the path "Rig/Claw".
  child(rig, "Claw").addComponent<engine::BoxCollider>();  // 1 m cube
  box("Pick", {0, 0, 6}, {2, 2, 2});
  engine_.createObject("Stick").addComponent<engine::Joystick>().joystickName = "BaseController";

  std::optional<double> entered;
  EXPECT_EQ(play(R"({"steps": [
      {"do": "joystick", "name": "BaseController", "x": 0, "y": 1,
       "until": {"enters": "Rig/Claw", "zone": "Pick"}},
      {"do": "joystick", "name": "BaseController", "x": 0, "y": -1, "seconds": 1}]})",
                 20,
                 [&](double t) {
                   // The first step's timeline line marks the moment of entry. The hook runs
                   // before the update, so it sees the line one frame late, which the tolerance of
                   // two frames allows for.
                   if (!entered && stepLines().size() == 1) entered = t;
                 }),
            State::Finished);

  // The claw's face meets the zone's at z = 4.5, 2.25 s in at 2 m/s; then a second back.
  ASSERT_TRUE(entered);
  EXPECT_NEAR(*entered, 2.25, 2 * kStep);
  // The first step leaves the rig at z = 4.5, and one second of full stick the other way takes it
  // back 2 m, to 2.5.
  EXPECT_NEAR(rig.transform().position().z, 4.5f - 2.0f, 0.1f);
  EXPECT_EQ(engine::JoystickKit::of(engine_).vertical("BaseController"), 0.0f) << "let go";
}

TEST_F(AutopilotTest, AnswersTheConsentFormWhenItShowsAndGoesOnWithoutOne) {
  std::optional<consentsdk::ConsentAnswer> given;
  // Calling the presenter opens the form, just as the consent service would, and the callback
  // passed to it receives the answer.
  const auto presenter = consent_.presenter();

  EXPECT_EQ(play(R"({"steps": [{"do": "consent"}, {"do": "consent", "within": 0.5}]})", 5,
                 [&](double t) {
                   // Opens the form once, on the frame at 0.4 s, while the first step is already
                   // waiting. The margin absorbs the rounding of the summed clock.
                   if (std::fabs(t - 0.4) < 1e-9)
                     presenter([&](consentsdk::ConsentAnswer a) { given = a; });
                 }),
            State::Finished);

  EXPECT_EQ(given, consentsdk::ConsentAnswer::Refuse) << "the runner's usual answer";
  EXPECT_FALSE(consent_.isOpen());
  // The form came at 0.4; the second step found none and went on after its half second.
  EXPECT_NEAR(now_, 0.4 + 0.5, 1.5 * kStep);
}

// The open consent form covers the game: nothing under it is clicked until it is answered.
TEST_F(AutopilotTest, NothingIsClickedWhileTheConsentFormIsOpen) {
  engine_.createObject("Go").addComponent<engine::Button>();
  const auto presenter = consent_.presenter();
  // The form is opened before play and nobody answers it, so it covers the game for the whole
  // first walkthrough.
  presenter([](consentsdk::ConsentAnswer) {});

  EXPECT_EQ(play(R"({"steps": [{"do": "click", "path": "Go", "timeout": 0.5}]})", 5),
            State::Failed);
  EXPECT_EQ(pilot_->failure(),
            "walk.json /steps/0 (click Go): nothing could be clicked within 0.5 s: the consent "
            "form is open over the game");

  // The form is still open from the first play. The same click now succeeds because a consent step
  // answers the form before it.
  out_.str("");
  EXPECT_EQ(play(R"({"steps": [{"do": "consent"}, {"do": "click", "path": "Go"}]})", 5),
            State::Finished)
      << pilot_->failure();
}

// A full-screen ad sends the game to the background; the player cannot act under it, so a
// step's timeout and a wait count on only once it is closed.
TEST_F(AutopilotTest, TimeUnderAFullScreenAdCountsForNoStep) {
  engine::SceneObject& go = engine_.createObject("Go");
  go.addComponent<engine::Button>();
  go.setActive(false);
  const auto adFrom = [&](double shown, double closed) {
    // The two times are copied because they are parameters of adFrom, which has returned by the
    // time the hook runs.
    return [&, shown, closed](double t) {
      if (std::fabs(t - shown) < 1e-9) engine_.sendToBackground();
      if (std::fabs(t - closed) < 1e-9) engine_.returnFromBackground();
      if (std::fabs(t - 6.5) < 1e-9) go.setActive(true);
    };
  };
  // The click's 2 s are up at 6.5 only if the ad's 5.5 s are left out.
  EXPECT_EQ(
      play(R"({"steps": [{"do": "click", "path": "Go", "timeout": 2}]})", 10, adFrom(0.5, 6.0)),
      State::Finished)
      << pilot_->failure();
  // Only 1 s of the 2 s has been counted when the button appears at 6.5: half a second before the
  // ad and half after. If the ad counted, the step would have failed at 2.0.
  EXPECT_NEAR(timeOf(0), 6.5, 1e-6);

  go.setActive(false);
  // Cleared so that timeOf(0) reads the wait's line and not the click's from the play before.
  out_.str("");
  EXPECT_EQ(play(R"({"steps": [{"do": "wait", "seconds": 1}]})", 10, adFrom(0.5, 6.0)),
            State::Finished);
  EXPECT_NEAR(timeOf(0), 6.5, kStep) << "half a second before the ad and half after";

  // Without an ad the timeout holds.
  go.setActive(false);
  // The clock never equals -1, so no ad comes. The button would appear at 6.5, long after the
  // timeout.
  EXPECT_EQ(play(R"({"steps": [{"do": "click", "path": "Go", "timeout": 2}]})", 10, adFrom(-1, -1)),
            State::Failed);
  EXPECT_NEAR(now_, 2.0, 1.5 * kStep);
}

TEST_F(AutopilotTest, AFrameOfAStepUnderWayAllocatesNothing) {
  ground();
  vehicle("Loader", {0, 1.2f, 0});
  // So far away that the drive is still under way when the measuring ends.
  box("Zone", {0, 1, 400}, {4, 4, 4});
  engine::SceneObject& arm = engine_.createObject("Arm");
  arm.addComponent<engine::Slider>().setMaxValue(1000);
  engine_.createObject("Stick").addComponent<engine::Joystick>().joystickName = "BaseController";
  engine_.createObject("Later").setActive(false);
  // None of these can finish in the time measured: the zone is out of reach, the drag takes 100 s,
  // Arm has no collider to enter the zone with, and of the two click paths one is hidden and the
  // other names nothing.
  const std::vector<std::string> walks = {
      R"({"steps": [{"do": "driveTo", "target": "Zone"}]})",
      R"({"steps": [{"do": "slider", "path": "Arm", "value": 1000, "seconds": 100}]})",
      R"({"steps": [{"do": "joystick", "name": "BaseController", "x": 1, "y": 0,
                     "until": {"enters": "Arm", "zone": "Zone"}}]})",
      R"({"steps": [{"do": "click", "path": ["Later", "Gone/Button"]}]})",
  };
  for (const std::string& walk : walks) {
    SCOPED_TRACE(walk);
    // The first second is played without counting, so whatever a step allocates when it starts is
    // over before measuring begins.
    ASSERT_EQ(play(walk, 1), State::Running);
    long allocations = 0;
    for (int frame = 0; frame < 60; ++frame) {
      now_ += kStep;
      // The count is taken right around update(), so allocations made by the engine's own frame
      // are not charged to the autopilot.
      const long before = engine::test::allocationCount();
      pilot_->update(now_);
      allocations += engine::test::allocationCount() - before;
      engine_.frame(kStep);
    }
    // A step that had ended would also allocate nothing, so it must still be running for the zero
    // to mean anything.
    EXPECT_EQ(pilot_->state(), State::Running);
    EXPECT_EQ(allocations, 0);
  }
}

}  // namespace
}  // namespace runner
