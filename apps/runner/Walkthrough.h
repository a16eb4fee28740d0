#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "sdk/consent/ConsentAnswer.h"

namespace runner {

/// One player action of a walkthrough. Object paths are names from the root down joined by
/// '/', as input scripts write them ("Screens/CompletePanel/Home"). Waits and timeouts are
/// seconds in which the player could act: the run's clock, which goes on through pauses,
/// stands still for them while a full-screen ad covers the game.
struct WalkthroughStep {
  /// Drives the driven vehicle until its body is inside the target: the vehicle's position
  /// within the target's colliders horizontally and its own colliders overlapping them
  /// vertically (within 2 m of the target's position when it has no collider), or the target
  /// switched off after having been on (its zone fired). Waits for the target to be shown.
  struct DriveTo {
    std::string target;
    float speed = 6;  // top speed asked for, m/s
  };
  /// Holds joystick `name` at (x, y) once it is on screen, for `seconds` or until the
  /// collider object `enters` is inside the zone object `zone` (their colliders' world
  /// bounds overlap, or the zone switched off after having been on), then lets go.
  struct Joystick {
    std::string name;
    float x = 0;
    float y = 0;
    std::optional<double> seconds;
    std::string enters;
    std::string zone;
  };
  /// Drags the slider at `path`, once it is shown and interactable, from where it stands to
  /// `value` evenly over `seconds`, its listeners hearing every change as in a drag.
  struct Slider {
    std::string path;
    float value = 0;
    double seconds = 1;
  };
  /// Clicks the first of `paths` that is shown and interactable, as soon as one is.
  struct Click {
    std::vector<std::string> paths;
  };
  /// Waits `seconds`.
  struct Wait {
    double seconds = 0;
  };
  /// Waits until something at `path` is shown (`shown`) or nothing at it is.
  struct WaitUntil {
    std::string path;
    bool shown = true;
  };
  /// Answers the consent form when it shows: with `answer`, or with the answer the runner
  /// was given. Goes on without one when the consent service has no form to show, or when
  /// none shows within `within` seconds.
  struct Consent {
    std::optional<consentsdk::ConsentAnswer> answer;
    double within = 3;
  };

  std::variant<DriveTo, Joystick, Slider, Click, Wait, WaitUntil, Consent> what;
  /// How long the step may take; past it the walkthrough fails (or goes on, if optional).
  double timeout = 60;
  /// A step that times out is skipped instead of failing the walkthrough, as for a hint
  /// that shows only the first time.
  bool optional = false;
  /// JSON pointer of the step in its file, such as "/steps/3".
  std::string pointer;
  /// The action in words, such as "click Screens/Hud/Pause".
  std::string action;
  /// File name, pointer and action, such as "road-0.json /steps/3 click Screens/Hud/Pause",
  /// for the timeline.
  std::string description;
};

/// A level's list of player actions for the autopilot, read from a JSON file of the form
/// `{"steps": [{"do": "click", "path": "Canvas/Play"}, ...]}`. Each step has "do" and the keys
/// of its action, and any step may have "optional": true and a "note" for the reader:
///
///   {"do": "driveTo", "target": PATH [, "speed": m/s (6)] [, "timeout": s (120)]}
///   {"do": "joystick", "name": NAME, "x": -1..1, "y": -1..1,
///    "seconds": s | "until": {"enters": PATH, "zone": PATH} [, "timeout": s (60)]}
///   {"do": "slider", "path": PATH, "value": V [, "seconds": s (1)] [, "timeout": s (30)]}
///   {"do": "click", "path": PATH | [PATH, ...] [, "timeout": s (30)]}
///   {"do": "wait", "seconds": s}
///   {"do": "waitUntil", "shown" | "hidden": PATH [, "timeout": s (60)]}
///   {"do": "consent" [, "answer": "consent" | "refuse"] [, "within": s (3)]}
///
/// A step's timeout counts from its start and includes waiting for what it acts on to show;
/// a slider's drag time comes on top of its timeout.
/// Placeholders such as "{level}" in string values are replaced as the file is read.
class Walkthrough {
 public:
  /// Walkthroughs are written by hand; anything bigger is a wrong file.
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  /// A text put in place of `{name}` in every string value of a file.
  struct Placeholder {
    std::string_view name;
    std::string value;
  };

  /// Reads and parses `path`; a file that cannot be read gives one error naming it,
  /// otherwise as parse() with the file's name.
  static engine::Result<Walkthrough> load(const std::filesystem::path& path,
                                          std::span<const Placeholder> placeholders = {});

  /// Parses `text`. On any fault, every error, each "FILE: /json/pointer: message" with
  /// `fileName` for FILE (at most ParseErrors::kMaxErrors of them).
  static engine::Result<Walkthrough> parse(std::string_view text, std::string_view fileName,
                                           std::span<const Placeholder> placeholders = {});

  /// The file's name as given to parse().
  const std::string& fileName() const { return fileName_; }
  const std::vector<WalkthroughStep>& steps() const { return steps_; }

 private:
  std::string fileName_;
  std::vector<WalkthroughStep> steps_;
};

}  // namespace runner
