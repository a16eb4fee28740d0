#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/EngineService.h"
#include "runner/InputScript.h"
#include "sdk/consent/ConsentAnswer.h"

namespace engine {
class Button;
class Engine;
class Joystick;
class Slider;
struct DriveInput;
}  // namespace engine

namespace runner {

class Timeline;

/// Writes the player's inputs, as the game takes them, to an input script that --input plays
/// again: the buttons clicked, slider values, joystick positions and driving input (after
/// the control scheme and any other mapping), the app sent to the background and back, and
/// the consent form's answer. Each line has the run's clock and values written to round-trip
/// exactly, so the replay's timeline is the recorded run's.
///
/// An engine service that the front ends and the autopilot reach through the static helpers
/// below, which work the game as the player's hand would and note what they did; without a
/// recorder started they only work the game. Each writes its line, and the timeline's
/// input line, before the input takes effect, where the replay writes them too.
class InputRecorder : public engine::EngineService {
 public:
  explicit InputRecorder(engine::Engine& engine);

  /// Starts writing to `file`, with `clock` giving the run's time and `timeline` (may be null)
  /// hearing of each input; what is wrong, naming the file, when it cannot be written.
  std::optional<std::string> start(const std::filesystem::path& file, std::function<double()> clock,
                                   Timeline* timeline);
  /// The recorder of `engine` once started, or null.
  static InputRecorder* of(engine::Engine& engine);

  /// Writes `action` at the run's time, and to the timeline when `toTimeline`.
  void record(const InputAction& action, bool toTimeline = true);
  /// Why a line could not be written, once one could not.
  const std::optional<std::string>& writeError() const { return writeError_; }

  /// Clicks `button` (its result as Button::click's).
  static bool click(engine::Button& button);
  /// Sets the slider's value.
  static void setValue(engine::Slider& slider, float value);
  /// Moves the joystick; noted only when it moves.
  static void set(engine::Joystick& stick, float x, float y);
  /// Sets the driving input of `engine`'s vehicles; noted only when it changes.
  static void drive(engine::Engine& engine, const engine::DriveInput& input);
  /// Sends the game to the background, or brings it back.
  static void sendToBackground(engine::Engine& engine);
  static void returnFromBackground(engine::Engine& engine);
  /// Notes the consent form's answer; the caller gives it to the form.
  static void answered(engine::Engine& engine, consentsdk::ConsentAnswer answer);
  /// Notes that the viewer closed the full-screen ad; the caller has closed it.
  static void closedAd(engine::Engine& engine);

 private:
  engine::Engine& engine_;
  std::ofstream file_;
  std::filesystem::path path_;
  std::function<double()> clock_;
  Timeline* timeline_ = nullptr;
  std::optional<std::string> writeError_;
};

}  // namespace runner
