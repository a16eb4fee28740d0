#pragma once

#include <array>
#include <string>

#include "state/KeyBindings.h"

namespace game {

/// Which stick works the excavator's boom. Left is the game's own layout: left stick swing
/// and boom, right stick arm and bucket. Right is the other common layout: left stick swing
/// and arm, right stick boom and bucket.
enum class StickPattern { BoomLeft, BoomRight };

/// Which colours the prompts and markers take (see Palette).
enum class PaletteChoice { Standard, ColourBlindSafe };

/// The player's settings as kept in settings.json. The control scheme is not here: it stays
/// under "control" in the preferences, where the menu has always kept it.
struct Settings {
  /// The file's format; a file of another version reads as the defaults.
  static constexpr int kVersion = 1;
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

  /// 0..1, on top of the game's own muting.
  float volume = 1.0f;
  /// Per stick, StickResponse::kMinSensitivity..kMaxSensitivity.
  float leftSensitivity = 1.0f;
  float rightSensitivity = 1.0f;
  bool invertVertical = false;
  StickPattern stickPattern = StickPattern::BoomLeft;
  /// Percent, one of kTextSizes.
  int textSize = 100;
  PaletteChoice palette = PaletteChoice::Standard;
  KeyBindings keys;

  float textScale() const { return static_cast<float>(textSize) / 100.0f; }

  /// The file's text.
  std::string toJson() const;
  /// Reads a file's `text` into `out`; returns what is wrong with it (and leaves `out`
  /// alone), or an empty text. A field that is missing keeps its default.
  static std::string parse(const std::string& text, Settings& out);

  bool operator==(const Settings&) const = default;
};

}  // namespace game
