#pragma once

#include "engine/core/Script.h"

namespace engine {
class Panel;
}

namespace game {

/// Fades a full-screen black panel in and out instead of cutting to it: from the moment its
/// object is shown the panel's black goes from clear to full in `fadeSeconds`, holds, and
/// clears again over the last `fadeSeconds` of `holdSeconds`, the time the game keeps it up,
/// so the fades fit inside that time and change nothing of when things happen behind it.
/// Shown for longer than that, it fades back in. Game time: a pause holds the fade.
class ScreenFade : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  float fadeSeconds = 0.3f;
  float holdSeconds = 3.0f;

  /// How black the screen is now, 0 (clear) to 1; 0 while hidden.
  float opacity() const;

  void onEnable() override;
  void update() override;

 private:
  void apply();

  engine::Panel* panel_ = nullptr;
  float age_ = 0;
};

}  // namespace game
