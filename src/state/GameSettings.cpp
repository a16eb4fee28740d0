/*
 * Keeps the player's settings in step between memory, the file and the running engine.
 * Construction reads the file, then pushes the values to the audio and the joysticks. After that,
 * new values come in through change(), which stores, applies, saves and bumps the revision in that
 * order. A key capture is a small state held in capture_, and an accepted key ends it and goes
 * through change() as well.
 */
#include "state/GameSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/services/DataDirectory.h"
#include "state/ArmSticks.h"

namespace game {

GameSettings::GameSettings(engine::Engine& engine)
    : engine_(engine), file_(engine::DataDirectory::of(engine).file(kFileName)) {
  load();
  apply();
}

GameSettings& GameSettings::of(engine::Engine& engine) {
  return engine.service<GameSettings>();
}

// With no text, the problem is whatever the read reported; with neither, it returns quietly on the
// defaults. Settings::parse() writes values_ only on success, so a refused file leaves the
// defaults whole.
void GameSettings::load() {
  const engine::SaveFile::Contents contents = file_.read();
  std::string problem = contents.problem;
  if (contents.text) {
    problem = contents.text->size() > kMaxBytes
                  ? "is over " + std::to_string(kMaxBytes / 1024) + " KiB"
                  : Settings::parse(*contents.text, values_);
  }
  if (problem.empty()) return;
  file_.reject();
  engine_.errorLog().error(filePath().string() + ": " + problem +
                           "; the settings start from the defaults and the file will be kept as " +
                           file_.asidePath().filename().string());
}

void GameSettings::apply() {
  engine::AudioSystem::of(engine_).setMasterVolume(values_.volume);
  auto& sticks = engine::JoystickKit::of(engine_);
  sticks.setResponse(ArmSticks::kLeft, {values_.leftSensitivity, values_.invertVertical});
  sticks.setResponse(ArmSticks::kRight, {values_.rightSensitivity, values_.invertVertical});
}

void GameSettings::save() {
  const std::string problem = file_.write(values_.toJson());
  if (problem.empty()) return;
  engine_.errorLog().error("could not save the settings to " + filePath().string() + ": " +
                           problem + "; the change is kept only until the game quits");
}

void GameSettings::change(const Settings& next) {
  if (next == values_) return;
  values_ = next;
  apply();
  save();
  touch();
}

// The bound check keeps capture_ a valid index, which pressKey() relies on without checking again.
void GameSettings::startKeyCapture(std::size_t index) {
  if (index >= KeyBindings::kActionCount) return;
  capture_ = index;
  keyRefused_ = false;
  keyMessage_ =
      "Press a key for " + std::string(KeyBindings::actions()[index].label) + " (Esc cancels)";
  touch();
}

void GameSettings::cancelKeyCapture() {
  if (!capture_) return;
  capture_.reset();
  keyRefused_ = false;
  keyMessage_.clear();
  touch();
}

bool GameSettings::pressKey(std::string_view key) {
  if (!capture_) return false;
  const std::size_t index = *capture_;
  // Binds in a copy, so a refused key leaves values_ as it was.
  Settings next = values_;
  keyMessage_ = next.keys.bind(index, key);
  keyRefused_ = !keyMessage_.empty();
  // A refusal never gets to change(), and rebinding an action to its present key makes change()
  // return early, so this touch is what tells the views in both cases.
  touch();
  if (keyRefused_) return false;
  capture_.reset();
  keyMessage_ = std::string(KeyBindings::actions()[index].label) + " is now " + std::string(key);
  change(next);
  return true;
}

}  // namespace game
