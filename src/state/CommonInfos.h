#pragma once

#include "state/Modes.h"

namespace game {

/// What the menu hands to the game scene: it lives as long as the process, outlives every
/// scene load and is never saved.
class CommonInfos {
 public:
  /// The mode chosen on the selection screen.
  static Modes curruntMode;
  /// 0-based index of the chosen level in that mode's list.
  static int currentLevel;
  /// Cleared by the first menu start, which starts the one background music.
  static bool firsttimeMusic;

  /// Back to the values of a fresh process (tests start each case from these).
  static void restoreInitialValues();
};

}  // namespace game
