#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/services/SaveFile.h"
#include "state/Palette.h"
#include "state/Settings.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

/// The player's settings for one engine, kept in settings.json in the data directory and
/// written through on every change (see engine::SaveFile: atomic, kept aside when found
/// unusable). A file that cannot be read, is over kMaxBytes, or is not a settings file of
/// this version is reported once to the error log and reads as the defaults. Every change
/// takes effect at once: the volume in the audio, the sticks' sensitivity and up/down in the
/// joysticks; the rigs, the HUD and the desktop keys read the rest from here. Made on first
/// use (the runner makes it at start-up, so a bad file is reported before the first frame).
/// Main thread only.
class GameSettings : public engine::EngineService {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  /// The game's own file is under a kilobyte; anything this big is not one.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  explicit GameSettings(engine::Engine& engine);
  static GameSettings& of(engine::Engine& engine);

  const Settings& values() const { return values_; }
  const Palette& palette() const { return Palette::of(values_.palette); }
  /// Takes `next`: applies it and writes the file when it differs from what is held.
  void change(const Settings& next);
  /// Moves on with every change and every step of a key capture, so views refresh only
  /// when there is something new.
  std::uint32_t revision() const { return revision_; }

  /// Waits for a key for action `index` (see KeyBindings): the window hands the next key
  /// pressed to pressKey().
  void startKeyCapture(std::size_t index);
  void cancelKeyCapture();
  std::optional<std::size_t> keyCapture() const { return capture_; }
  /// Binds `key` to the action being captured and ends the capture, or refuses it and
  /// keeps waiting; returns whether it was bound. Without a capture, does nothing.
  bool pressKey(std::string_view key);
  /// What the last capture step says to the player ("Press a key for Gas", a refusal).
  const std::string& keyMessage() const { return keyMessage_; }
  /// Whether that message is a refusal.
  bool keyRefused() const { return keyRefused_; }

  /// The file the settings live in.
  const std::filesystem::path& filePath() const { return file_.path(); }

 private:
  void load();
  void apply();
  void save();
  void touch() { ++revision_; }

  engine::Engine& engine_;
  engine::SaveFile file_;
  Settings values_;
  std::uint32_t revision_ = 0;
  std::optional<std::size_t> capture_;
  std::string keyMessage_;
  bool keyRefused_ = false;
};

}  // namespace game
