#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runner/DrivePilot.h"
#include "runner/HumanLimits.h"
#include "runner/Walkthrough.h"
#include "runner/WorldBounds.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

class ConsentForm;
class Timeline;

/// Plays a walkthrough against a running game one frame at a time, with the inputs a player
/// has and nothing else: the driving input of the driven vehicle, the named joysticks,
/// dragging sliders and clicking buttons that are on screen, and the consent form. It reads
/// whatever it needs (positions, activation, colliders) but never sets a field, moves an
/// object or calls a script. Each step's end goes to the timeline. Once a step has begun,
/// a frame allocates nothing.
///
/// With a person's limits (HumanLimits) it plays as a person would: a step acts only once
/// what it acts on has been taken in, a reaction time after it showed (or after the step
/// began, when the step before it clicked, dragged or answered something and its effect
/// must be seen); a step that ends on something seen (a zone fired, an object shown or gone)
/// ends a reaction time after it, holding its input meanwhile; inputs change at most a few
/// times a second, and deflections and timed holds are unsteady.
class Autopilot {
 public:
  enum class State { Running, Finished, Failed };

  /// `walkthrough`, `consent` and `timeline` must outlive the autopilot; `consent` and
  /// `timeline` may be null (no form can then be answered; nothing is written).
  /// `human`, when given, must outlive the autopilot too.
  Autopilot(engine::Engine& engine, const Walkthrough& walkthrough, ConsentForm* consent,
            Timeline* timeline, HumanLimits* human = nullptr);

  /// Acts for the frame about to run, `now` being the run's clock in seconds. Call it once
  /// before every frame until it no longer returns Running. Waits, holds, drags and
  /// timeouts count only the time in which the player could act: not the frames for which a
  /// full-screen ad covers the game (the game is in the background then).
  State update(double now);

  State state() const { return state_; }
  /// Why the walkthrough failed: its file, step and what was expected; empty otherwise.
  const std::string& failure() const { return failure_; }

 private:
  using Step = WalkthroughStep;
  enum class Outcome { Waiting, Done };
  struct Act;  // the step kinds' actions, one visitor over Step::what

  void begin(double now);
  /// Ends the current step; `reason` empty for success.
  void finish(double now, const std::string& reason);
  /// Why the current step has not finished, for its timeout message.
  std::string whyNotFinished() const;
  /// Lets go of whatever the step held.
  void release(const Step& step);
  /// With a person's limits: whether the step acts now on what is `available`, having taken
  /// it in; without them, `available`.
  bool noticed(bool available, double now);
  /// With a person's limits: `outcome` held back until the step's end has been seen for a
  /// reaction time, and until letting go of its input is allowed.
  Outcome afterReaction(const Step& step, Outcome outcome, double now);
  /// Whether a person may change an input now; notes the change when `change` and allowed.
  bool mayChange(bool change = true);

  Outcome driveTo(const Step::DriveTo& step, double now);
  Outcome joystick(const Step::Joystick& step, double now);
  Outcome slider(const Step::Slider& step, double now);
  Outcome click(const Step::Click& step, double now);
  Outcome waitUntil(const Step::WaitUntil& step) const;
  Outcome consent(const Step::Consent& step, double now);
  /// The shown object at `path` and its colliders' bounds; `fired` when it had been seen on
  /// (with colliders) and is now off (without), as a zone that has fired.
  engine::SceneObject* zone(std::string_view path, std::optional<WorldBounds>& bounds, bool& fired);

  engine::Engine& engine_;
  const Walkthrough& walkthrough_;
  ConsentForm* consent_;
  Timeline* timeline_;
  State state_ = State::Running;
  std::string failure_;

  std::size_t next_ = 0;  // the current step
  bool begun_ = false;
  // The clock the steps go by: the run's, less the time the game spent in the background.
  // Every time below but the timeline's is on it.
  std::optional<double> lastNow_;
  double acting_ = 0;
  double began_ = 0;                   // when the current step began
  std::optional<double> actingSince_;  // when it found what it acts on (slider, joystick)
  float dragFrom_ = 0;
  float dragReached_ = 0;   // the slider's value after the drag's last move
  bool zoneShown_ = false;  // the step's zone or target has been seen on
  bool zoneHadBounds_ = false;
  engine::Button* pendingClick_ = nullptr;  // clicked once its step is written down
  std::string brokenOff_;                   // why the step gave up before its timeout
  double lastUpdate_ = 0;
  DrivePilot pilot_;

  // A person's limits, when played under them.
  HumanLimits* human_;
  double runClock_ = 0;                 // the run's clock, which the cap on changes goes by
  bool afterAction_ = true;             // the step before clicked, dragged or answered
  bool mustReact_ = false;              // what the step acts on is still to be taken in
  std::optional<double> seenSince_;     // when it was first seen in this step
  std::optional<double> endSeenSince_;  // when the step's end was seen
  double reaction_ = 0;                 // this step's reaction time
  double timed_ = 0;                    // this step's hold, drag or wait as the person times it
  engine::Vector2 deflection_;          // the stick as the person holds it in this step
};

}  // namespace runner
