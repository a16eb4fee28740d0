#pragma once

#include <imgui.h>

#include "desktop/HudLayout.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace desktop {

/// The celebration of a won level, over the victory panel and the complete panel after it:
/// the victory panel springs in, up to three stars pop in one after another over the panel's
/// top edge, and confetti falls over the screen. It runs on the game's unscaled clock and
/// only reads the game: nothing in the game's logic or timing depends on it. Allocates
/// nothing.
class VictoryCheer {
 public:
  /// The stars a level earns for `timeLeft` of its `limit` seconds: three with half its time
  /// or more left, two with a quarter, one otherwise.
  static int stars(double timeLeft, double limit);

  /// This frame's celebrated panel (the victory or complete panel shown, or none) at game
  /// clock `now`: the celebration starts when one shows after none, and ends with them.
  void update(engine::Engine& engine, const engine::SceneObject* panel, double now);
  /// Whether a celebration is on, and the panel it is over.
  const engine::SceneObject* panel() const { return panel_; }
  /// The scale the panel is drawn at now: springing in over kSpringSeconds from its first
  /// showing if it is the first panel of the celebration, else 1.
  float panelScale() const;
  /// The confetti over a `width` × `height` window at the HUD's `scale`: drawn before the
  /// panel, so it falls behind it.
  void drawConfetti(ImDrawList& list, float width, float height, float scale) const;
  /// The stars over the top edge of `panel` (as drawn).
  void drawStars(ImDrawList& list, const HudRect& panel, float scale) const;

  static constexpr double kSpringSeconds = 0.45;
  static constexpr double kStarDelay = 0.3;  // from one star's pop to the next
  static constexpr double kStarPop = 0.35;
  static constexpr int kConfettiPieces = 70;
  static constexpr float kStarRadius = 34.0f;  // reference pixels; the middle one larger

 private:
  const engine::SceneObject* panel_ = nullptr;
  const engine::SceneObject* first_ = nullptr;  // the panel the celebration began on
  double start_ = 0;                            // when it began
  double now_ = 0;
  int stars_ = 0;
};

}  // namespace desktop
