#pragma once

#include "desktop/HudLayout.h"

struct ImDrawList;

namespace engine {
class Engine;
class Joystick;
class Slider;
}  // namespace engine

namespace desktop {

/// Says on screen what the machine controls do: at each edge of a joystick, what pushing it
/// that way moves ("Boom up", "Swing left"), as the rig working it tells (see
/// game::WorkedRigs), and at each end of a slider's track what that end does. The words are
/// small, on a dark backing so they read over the scene, sized with the HUD's font and kept
/// inside the window. Nothing here allocates.
class ControlLabels {
 public:
  /// Labels the joystick drawn as a circle of `radius` around (`x`, `y`), in a window
  /// `width` × `height`.
  static void stick(ImDrawList& list, engine::Engine& engine, const engine::Joystick& joystick,
                    float x, float y, float radius, float width, float height);
  /// Writes the slider's end texts inside the two ends of `track`.
  static void sliderEnds(ImDrawList& list, const engine::Slider& slider, const HudRect& track);

  /// Share of the HUD's font size the labels are written in.
  static constexpr float kTextShare = 0.78f;
};

}  // namespace desktop
