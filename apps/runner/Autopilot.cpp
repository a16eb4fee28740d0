#include "runner/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"
#include "runner/ConsentForm.h"
#include "runner/InputPlayer.h"
#include "runner/InputRecorder.h"
#include "runner/JsonFields.h"
#include "runner/ObjectLookup.h"
#include "runner/Timeline.h"
#include "runner/WorldBounds.h"
#include "sdk/consent/ConsentService.h"

namespace runner {

namespace {

// Without a collider, a target counts as reached this near, metres.
constexpr float kArrivalRadius = 2.0f;
// Frames come at fixed times; this keeps a step due at t from slipping a frame.
constexpr double kSlack = 1e-9;

std::string inQuotes(std::string_view text) {
  return "'" + std::string(text) + "'";
}

float horizontalDistance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

/// To a tenth of a metre.
std::string metres(float distance) {
  return formatNumber(std::round(distance * 10.0f) / 10.0f) + " m";
}

}  // namespace

struct Autopilot::Act {
  Autopilot& pilot;
  double now;
  Outcome operator()(const Step::DriveTo& s) { return pilot.driveTo(s, now); }
  Outcome operator()(const Step::Joystick& s) { return pilot.joystick(s, now); }
  Outcome operator()(const Step::Slider& s) { return pilot.slider(s, now); }
  Outcome operator()(const Step::Click& s) { return pilot.click(s, now); }
  Outcome operator()(const Step::Wait& s) const {
    const double seconds = pilot.human_ ? pilot.timed_ : s.seconds;
    return now - pilot.began_ + kSlack >= seconds ? Outcome::Done : Outcome::Waiting;
  }
  Outcome operator()(const Step::WaitUntil& s) const { return pilot.waitUntil(s); }
  Outcome operator()(const Step::Consent& s) { return pilot.consent(s, now); }
};

namespace {

/// The length a step times by itself (a hold, a drag, a wait), if it has one.
double timedLength(const WalkthroughStep& step) {
  if (const auto* hold = std::get_if<WalkthroughStep::Joystick>(&step.what))
    return hold->seconds.value_or(0);
  if (const auto* drag = std::get_if<WalkthroughStep::Slider>(&step.what)) return drag->seconds;
  if (const auto* wait = std::get_if<WalkthroughStep::Wait>(&step.what)) return wait->seconds;
  return 0;
}

/// Whether the step ends on something the player sees happen, rather than on its own time
/// or its own action.
bool endsOnSight(const WalkthroughStep& step) {
  const auto* hold = std::get_if<WalkthroughStep::Joystick>(&step.what);
  return std::holds_alternative<WalkthroughStep::DriveTo>(step.what) ||
         std::holds_alternative<WalkthroughStep::WaitUntil>(step.what) || (hold && !hold->seconds);
}

/// Whether the step holds an input that it lets go of at its end.
bool holdsInput(const WalkthroughStep& step) {
  return std::holds_alternative<WalkthroughStep::DriveTo>(step.what) ||
         std::holds_alternative<WalkthroughStep::Joystick>(step.what);
}

/// Whether the step's own action (a click, a drag, an answer) changes what is on screen.
bool acts(const WalkthroughStep& step) {
  return std::holds_alternative<WalkthroughStep::Click>(step.what) ||
         std::holds_alternative<WalkthroughStep::Slider>(step.what) ||
         std::holds_alternative<WalkthroughStep::Consent>(step.what);
}

}  // namespace

Autopilot::Autopilot(engine::Engine& engine, const Walkthrough& walkthrough, ConsentForm* consent,
                     Timeline* timeline, HumanLimits* human)
    : engine_(engine),
      walkthrough_(walkthrough),
      consent_(consent),
      timeline_(timeline),
      human_(human) {}

Autopilot::State Autopilot::update(double now) {
  if (state_ != State::Running) return state_;
  // While a full-screen ad covers the game (which is then in the background) the player
  // can do nothing, so the steps' clocks stand still.
  if (lastNow_ && !engine_.inBackground()) acting_ += now - *lastNow_;
  lastNow_ = now;
  runClock_ = now;
  const double t = acting_;
  const auto& steps = walkthrough_.steps();
  if (next_ >= steps.size()) return state_ = State::Finished;
  if (!begun_) begin(t);
  const Step& step = steps[next_];
  // Off the screen (an ad or the consent form over the game) the player's hands rest, but
  // for answering the form; once a person has seen the step's end, they only react to it.
  const bool resting = !std::holds_alternative<Step::Consent>(step.what) &&
                       InputPlayer(engine_, consent_).offScreen();
  Outcome outcome =
      endSeenSince_ || resting ? Outcome::Waiting : std::visit(Act{*this, t}, step.what);
  if (human_) outcome = afterReaction(step, outcome, t);
  lastUpdate_ = t;
  if (outcome == Outcome::Done) {
    finish(now, {});
    // After the step's line, so the timeline has it before what the click sets off.
    if (pendingClick_) InputRecorder::click(*pendingClick_);
    pendingClick_ = nullptr;
  } else if (!brokenOff_.empty() || t - began_ + kSlack >= step.timeout) {
    finish(now, brokenOff_.empty() ? whyNotFinished() : brokenOff_);
    brokenOff_.clear();
  }
  if (state_ == State::Running && next_ >= steps.size()) state_ = State::Finished;
  return state_;
}

void Autopilot::begin(double now) {
  begun_ = true;
  began_ = lastUpdate_ = now;
  actingSince_.reset();
  zoneShown_ = zoneHadBounds_ = false;
  pilot_.reset();
  if (!human_) return;
  const Step& step = walkthrough_.steps()[next_];
  mustReact_ = afterAction_;
  seenSince_.reset();
  endSeenSince_.reset();
  // Drawn in one order for every step, so a seed plays the same game.
  reaction_ = human_->reaction();
  timed_ = human_->timed(timedLength(step));
  const auto* hold = std::get_if<Step::Joystick>(&step.what);
  deflection_ = human_->stick(hold ? hold->x : 0.0f, hold ? hold->y : 0.0f);
}

bool Autopilot::noticed(bool available, double now) {
  if (!human_) return available;
  if (!available) {
    // Whatever shows from now on is new to the player.
    seenSince_.reset();
    mustReact_ = true;
    return false;
  }
  if (!seenSince_) seenSince_ = now;
  return !mustReact_ || now - *seenSince_ + kSlack >= reaction_;
}

bool Autopilot::mayChange(bool change) {
  if (!human_) return true;
  if (!human_->mayChange(runClock_)) return false;
  if (change) human_->changed(runClock_);
  return true;
}

Autopilot::Outcome Autopilot::afterReaction(const Step& step, Outcome outcome, double now) {
  if (outcome == Outcome::Done && endsOnSight(step) && !endSeenSince_) endSeenSince_ = now;
  if (endSeenSince_)
    outcome = now - *endSeenSince_ + kSlack >= reaction_ ? Outcome::Done : Outcome::Waiting;
  // Letting go of a stick or the pedals is an input change too.
  if (outcome == Outcome::Done && holdsInput(step) && !mayChange(false)) outcome = Outcome::Waiting;
  return outcome;
}

void Autopilot::finish(double now, const std::string& reason) {
  const Step& step = walkthrough_.steps()[next_];
  release(step);
  afterAction_ = acts(step);
  const auto frame = engine_.time().frameCount();
  if (reason.empty()) {
    if (timeline_) timeline_->stepFinished(now, frame, step.description);
  } else {
    if (timeline_) timeline_->stepFailed(now, frame, step.description, reason, step.optional);
    if (!step.optional) {
      failure_ = walkthrough_.fileName() + " " + step.pointer + " (" + step.action + "): " + reason;
      state_ = State::Failed;
      return;
    }
  }
  ++next_;
  begun_ = false;
}

void Autopilot::release(const Step& step) {
  if (human_ && holdsInput(step)) human_->changed(runClock_);
  if (std::holds_alternative<Step::DriveTo>(step.what)) {
    InputRecorder::drive(engine_, {});
  } else if (const auto* hold = std::get_if<Step::Joystick>(&step.what)) {
    if (engine::Joystick* stick = engine::JoystickKit::of(engine_).find(hold->name))
      InputRecorder::set(*stick, 0, 0);  // let go
  }
}

engine::SceneObject* Autopilot::zone(std::string_view path, std::optional<WorldBounds>& bounds,
                                     bool& fired) {
  engine::SceneObject* object = ObjectLookup::shown(engine_, path);
  bounds = object ? WorldBounds::of(*object) : std::nullopt;
  // A zone that has fired switches itself off or disables its collider.
  fired = (zoneShown_ && !object) || (zoneHadBounds_ && !bounds);
  zoneShown_ = zoneShown_ || object;
  zoneHadBounds_ = zoneHadBounds_ || bounds;
  return object;
}

Autopilot::Outcome Autopilot::driveTo(const Step::DriveTo& step, double now) {
  std::optional<WorldBounds> box;
  bool fired = false;
  engine::SceneObject* target = zone(step.target, box, fired);
  if (fired) return Outcome::Done;
  engine::VehicleKit& kit = engine::VehicleKit::of(engine_);
  engine::CarController* vehicle = kit.driven();
  if (!noticed(target && vehicle, now)) return Outcome::Waiting;

  const engine::Vector3 position = vehicle->transform().position();
  engine::Vector3 aim = target->transform().position();
  bool inside = false;
  if (box) {
    const auto body = WorldBounds::of(vehicle->sceneObject());
    const bool level = !body || (body->min.y <= box->max.y && box->min.y <= body->max.y);
    inside = level && box->containsHorizontally(position);
    aim = box->centre();
  } else {
    inside = horizontalDistance(position, aim) <= kArrivalRadius;
  }
  if (inside) return Outcome::Done;
  // The pilot steers every frame, keeping its manoeuvres' clocks; a person's hands pass
  // its input on only as often as they can change.
  const engine::DriveInput wanted = pilot_.steer(*vehicle, aim, step.speed, now - lastUpdate_);
  if (mayChange()) InputRecorder::drive(engine_, human_ ? human_->drive(wanted) : wanted);
  return Outcome::Waiting;
}

Autopilot::Outcome Autopilot::joystick(const Step::Joystick& step, double now) {
  if (!step.seconds) {
    std::optional<WorldBounds> box;
    bool fired = false;
    zone(step.zone, box, fired);
    if (fired) return Outcome::Done;
    const engine::SceneObject* mover = ObjectLookup::shown(engine_, step.enters);
    const auto moverBox = mover ? WorldBounds::of(*mover) : std::nullopt;
    if (box && moverBox && box->overlaps(*moverBox)) return Outcome::Done;
  } else if (actingSince_ && now - *actingSince_ + kSlack >= (human_ ? timed_ : *step.seconds)) {
    return Outcome::Done;
  }
  engine::Joystick* stick = InputPlayer(engine_, consent_).joystick(step.name);
  if (!noticed(stick != nullptr, now)) return Outcome::Waiting;
  const engine::Vector2 held = human_ ? deflection_ : engine::Vector2{step.x, step.y};
  // A person moves the stick once and holds it there (again if something let it go).
  const bool moved = stick->horizontal() != held.x || stick->vertical() != held.y;
  if ((!human_ || moved || !actingSince_) && !mayChange(moved)) return Outcome::Waiting;
  if (!actingSince_) actingSince_ = now;
  InputRecorder::set(*stick, held.x, held.y);
  return Outcome::Waiting;
}

Autopilot::Outcome Autopilot::slider(const Step::Slider& step, double now) {
  engine::Slider* slider = InputPlayer(engine_, consent_).slider(step.path);
  if (!actingSince_) {
    if (!noticed(slider != nullptr, now)) return Outcome::Waiting;
    actingSince_ = now;
    dragFrom_ = slider->value();
    dragReached_ = dragFrom_;
  } else if (!slider && dragReached_ == step.value) {
    // A whole-number slider snaps to the value before the drag's time is up, and what it
    // sets off may hide it right then: the drag got there.
    return Outcome::Done;
  } else if (!slider) {
    // The player's finger slips off a slider that goes away mid-drag.
    InputPlayer(engine_, consent_).slider(step.path, &brokenOff_);
    brokenOff_ = "the drag broke off: " + brokenOff_;
    return Outcome::Waiting;
  }
  const double elapsed = now - *actingSince_;
  const double seconds = human_ ? timed_ : step.seconds;
  const bool end = seconds <= 0 || elapsed + kSlack >= seconds;
  const float share = end ? 1.0f : static_cast<float>(elapsed / seconds);
  const float wanted = end ? step.value : dragFrom_ + (step.value - dragFrom_) * share;
  // A person's drag moves the knob only as often as a hand's input can change.
  if (human_ && end && slider->value() == step.value) return Outcome::Done;
  if (human_ && (slider->value() == wanted || !mayChange())) return Outcome::Waiting;
  InputRecorder::setValue(*slider, wanted);
  dragReached_ = slider->value();
  return end ? Outcome::Done : Outcome::Waiting;
}

Autopilot::Outcome Autopilot::click(const Step::Click& step, double now) {
  const InputPlayer player(engine_, consent_);
  pendingClick_ = nullptr;
  for (const std::string& path : step.paths) {
    pendingClick_ = player.button(path);
    if (pendingClick_) break;
  }
  if (noticed(pendingClick_ != nullptr, now) && mayChange()) return Outcome::Done;
  pendingClick_ = nullptr;
  return Outcome::Waiting;
}

Autopilot::Outcome Autopilot::waitUntil(const Step::WaitUntil& step) const {
  const bool shown = ObjectLookup::shown(engine_, step.path) != nullptr;
  return shown == step.shown ? Outcome::Done : Outcome::Waiting;
}

Autopilot::Outcome Autopilot::consent(const Step::Consent& step, double now) {
  if (consent_ && consent_->isOpen()) {
    if (!noticed(true, now) || !mayChange()) return Outcome::Waiting;
    const auto answer = step.answer ? step.answer : consent_->usualAnswer();
    const auto given = answer.value_or(consentsdk::ConsentAnswer::Consent);
    InputRecorder::answered(engine_, given);
    consent_->answer(given);
    return Outcome::Done;
  }
  noticed(false, now);
  using State = consentsdk::ConsentService::State;
  if (const auto* service = engine_.findService<consentsdk::ConsentService>()) {
    const State state = service->state();
    if (state == State::Answered || state == State::NotNeeded) return Outcome::Done;
  }
  return now - began_ + kSlack >= step.within ? Outcome::Done : Outcome::Waiting;
}

std::string Autopilot::whyNotFinished() const {
  const Step& step = walkthrough_.steps()[next_];
  const std::string within = " within " + formatNumber(step.timeout) + " s";
  struct Explain {
    const Autopilot& pilot;
    const std::string& within;
    std::string operator()(const Step::DriveTo& s) const {
      const auto* target = ObjectLookup::shown(pilot.engine_, s.target);
      if (!target) return inQuotes(s.target) + " was not shown" + within;
      const auto* vehicle = engine::VehicleKit::of(pilot.engine_).driven();
      if (!vehicle) return "no vehicle was being driven" + within;
      const auto box = WorldBounds::of(*target);
      const engine::Vector3 aim = box ? box->centre() : target->transform().position();
      const float away = horizontalDistance(vehicle->transform().position(), aim);
      return "the vehicle did not get into " + inQuotes(s.target) + within + "; it is " +
             metres(away) + " from its centre";
    }
    std::string operator()(const Step::Joystick& s) const {
      if (!engine::JoystickKit::of(pilot.engine_).find(s.name))
        return "no joystick named " + inQuotes(s.name) + " came on screen" + within;
      return inQuotes(s.enters) + " did not enter " + inQuotes(s.zone) + within;
    }
    std::string operator()(const Step::Slider& s) const {
      std::string refusal;
      InputPlayer(pilot.engine_, pilot.consent_).slider(s.path, &refusal);
      return "the slider could not be dragged" + within + ": " + refusal;
    }
    std::string operator()(const Step::Click& s) const {
      std::string refusal;
      InputPlayer(pilot.engine_, pilot.consent_).button(s.paths.front(), &refusal);
      return "nothing could be clicked" + within + ": " + refusal;
    }
    std::string operator()(const Step::Wait&) const { return "the wait did not end"; }
    std::string operator()(const Step::WaitUntil& s) const {
      return inQuotes(s.path) + (s.shown ? " was not shown" : " was still shown") + within;
    }
    std::string operator()(const Step::Consent&) const { return "the consent form stayed"; }
  };
  return std::visit(Explain{*this, within}, step.what);
}

}  // namespace runner
