#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "runner/ParseErrors.h"
#include "sdk/consent/ConsentAnswer.h"

namespace runner {

/// One line of an input script: what to do, and at which game time.
struct InputAction {
  /// Clicks the button at `path`.
  struct Click {
    std::string path;
    bool operator==(const Click&) const = default;
  };
  /// Sets the slider at `path` to `value`.
  struct Slider {
    std::string path;
    float value = 0;
    bool operator==(const Slider&) const = default;
  };
  /// Holds the on-screen joystick `name` at (x, y), each in -1..1.
  struct Joystick {
    std::string name;
    float x = 0;
    float y = 0;
    bool operator==(const Joystick&) const = default;
  };
  /// Sets the vehicle controls: throttle and brake in 0..1, steer in -1..1.
  struct Drive {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    bool handbrake = false;
    bool operator==(const Drive&) const = default;
  };
  /// Sends the app to the background.
  struct Background {
    bool operator==(const Background&) const = default;
  };
  /// Brings the app back from the background.
  struct Return {
    bool operator==(const Return&) const = default;
  };
  /// Answers the open consent form. A script with such a line leaves the form open for it,
  /// as a player at the window has it, instead of answering the form itself.
  struct Consent {
    consentsdk::ConsentAnswer answer = consentsdk::ConsentAnswer::Consent;
    bool operator==(const Consent&) const = default;
  };
  /// Closes the full-screen ad on screen, as the viewer does with its close button. A
  /// script with such a line has its ads wait for it, as the player it was recorded from
  /// had, instead of the simulated viewer closing them after their view time.
  struct CloseAd {
    bool operator==(const CloseAd&) const = default;
  };
  /// Ends the run before the frame due at its time, as the recorded run ended there.
  struct End {
    bool operator==(const End&) const = default;
  };

  /// Game seconds at which the action is due; never earlier than the previous action's.
  double time = 0;
  /// Line of the script it came from, from 1, for messages about it.
  std::size_t line = 0;
  /// The action itself.
  std::variant<Click, Slider, Joystick, Drive, Background, Return, Consent, CloseAd, End> what;

  /// Field by field, for tests.
  bool operator==(const InputAction&) const = default;

  /// A short text for the timeline, such as "click Menu/Play" or "slider Menu/Volume 0.5".
  std::string describe() const;
  /// The action as a line of a script (without its newline), every number written so that
  /// it reads back exactly.
  std::string scriptLine() const;
};

/// A script of inputs for the headless runner: one JSON object per line, such as
/// `{"time": 1.5, "action": "click", "path": "Canvas/Play"}`. Blank lines and lines whose
/// first non-blank character is '#' are skipped.
class InputScript {
 public:
  /// Scripts are written by hand; anything bigger is a wrong file.
  static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

  /// Reads and parses `path`. A file that cannot be read or is over kMaxFileBytes gives one
  /// error naming it; otherwise as parse().
  static engine::Result<InputScript> load(const std::filesystem::path& path);

  /// Parses `text`. On any fault, every faulty line's errors, in file order, each written
  /// "FILE:LINE: message" with `fileName` for FILE (at most kMaxErrors of them, then one
  /// saying how many more there were).
  static engine::Result<InputScript> parse(std::string_view text, std::string_view fileName);

  /// Messages kept from one parse, so that a wrong file does not flood the terminal.
  static constexpr std::size_t kMaxErrors = ParseErrors::kMaxErrors;

  /// The actions, in file order.
  const std::vector<InputAction>& actions() const { return actions_; }
  /// Whether a line answers the consent form.
  bool answersConsent() const;
  /// Whether a line closes a full-screen ad.
  bool closesAds() const;

 private:
  std::vector<InputAction> actions_;
};

}  // namespace runner
