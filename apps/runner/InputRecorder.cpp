/*
 * Records inputs as script lines while passing them on to the game. The static helpers find the
 * engine's recorder through of(), and with none started they still work the game. Joystick and
 * driving input are set first and read back, so the script holds the values the game took; clicks,
 * slider values and background changes are written before they are carried out. All of them end in
 * record(), which stamps the time and writes the file and, if wanted, the timeline.
 */
#include "runner/InputRecorder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/VehicleKit.h"
#include "runner/Timeline.h"

namespace runner {

InputRecorder::InputRecorder(engine::Engine& engine) : engine_(engine) {}

std::optional<std::string> InputRecorder::start(const std::filesystem::path& file,
                                                std::function<double()> clock, Timeline* timeline) {
  // Truncation discards an earlier recording at this path, and binary mode keeps line ends the
  // same on every platform.
  file_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
  // Returning before the clock is set leaves the recorder unstarted, so of() goes on giving null.
  if (!file_) return "--record: cannot write " + file.string();
  path_ = file;
  clock_ = std::move(clock);
  timeline_ = timeline;
  file_ << "# construction-game input script, recorded; play it with --input\n";
  file_.flush();
  return std::nullopt;
}

InputRecorder* InputRecorder::of(engine::Engine& engine) {
  InputRecorder* recorder = engine.findService<InputRecorder>();
  // A set clock is the mark of a started recorder. record() calls it unchecked, and calling an
  // empty std::function throws.
  return recorder && recorder->clock_ ? recorder : nullptr;
}

// The time in `action` is ignored and replaced by the clock's, which is why the helpers below can
// pass zeros. start() must have succeeded first.
void InputRecorder::record(const InputAction& action, bool toTimeline) {
  InputAction timed = action;
  timed.time = clock_();
  if (toTimeline && timeline_)
    timeline_->inputPerformed(timed.time, engine_.time().frameCount(), timed.describe());
  // Flushed line by line, so a run that is cut short still leaves what was played.
  file_ << timed.scriptLine() << '\n' << std::flush;
  // Only the first failure is kept; later lines don't overwrite it.
  if (!file_ && !writeError_) writeError_ = "cannot write " + path_.string();
}

bool InputRecorder::click(engine::Button& button) {
  if (InputRecorder* recorder = of(button.sceneObject().engine()))
    recorder->record({0, 0, InputAction::Click{button.sceneObject().path()}});
  return button.click();
}

void InputRecorder::setValue(engine::Slider& slider, float value) {
  // Setting the value a slider has changes nothing; a drag holding still writes nothing.
  InputRecorder* recorder = slider.value() == value ? nullptr : of(slider.sceneObject().engine());
  // The value written is the one asked for, not one read back from the slider.
  if (recorder) recorder->record({0, 0, InputAction::Slider{slider.sceneObject().path(), value}});
  slider.setValue(value);
}

void InputRecorder::set(engine::Joystick& stick, float x, float y) {
  // The old position is saved because the comparison comes after the move: if a stick at 1 is
  // pushed to 1.5 and stays at 1, no line is written.
  const float wasX = stick.horizontal();
  const float wasY = stick.vertical();
  stick.set(x, y);
  // What the stick took (within its range) is what the replay sets.
  if (stick.horizontal() == wasX && stick.vertical() == wasY) return;
  if (InputRecorder* recorder = of(stick.sceneObject().engine()))
    recorder->record(
        {0, 0, InputAction::Joystick{stick.joystickName, stick.horizontal(), stick.vertical()}});
}

void InputRecorder::drive(engine::Engine& engine, const engine::DriveInput& input) {
  engine::VehicleKit& kit = engine::VehicleKit::of(engine);
  // This must be a copy, since setInput() replaces the input it is compared with.
  const engine::DriveInput was = kit.input();
  kit.setInput(input);
  const engine::DriveInput& now = kit.input();
  if (now == was) return;
  if (InputRecorder* recorder = of(engine))
    recorder->record({0, 0, InputAction::Drive{now.throttle, now.brake, now.steer, now.handbrake}});
}

void InputRecorder::sendToBackground(engine::Engine& engine) {
  if (InputRecorder* recorder = of(engine)) recorder->record({0, 0, InputAction::Background{}});
  engine.sendToBackground();
}

void InputRecorder::returnFromBackground(engine::Engine& engine) {
  if (InputRecorder* recorder = of(engine)) recorder->record({0, 0, InputAction::Return{}});
  engine.returnFromBackground();
}

// Only writes the line, and does nothing without a started recorder; the form itself is not
// touched.
void InputRecorder::answered(engine::Engine& engine, consentsdk::ConsentAnswer answer) {
  if (InputRecorder* recorder = of(engine)) recorder->record({0, 0, InputAction::Consent{answer}});
}

void InputRecorder::closedAd(engine::Engine& engine) {
  if (InputRecorder* recorder = of(engine)) recorder->record({0, 0, InputAction::CloseAd{}});
}

}  // namespace runner
