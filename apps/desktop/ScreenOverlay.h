#pragma once

namespace desktop {

/// Something the window draws over the HUD with Dear ImGui, inside the HUD's frame: the ad
/// stand-ins, the consent form. One that covers the window leaves the HUD below without
/// input.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;

  /// Whether it covers the HUD now, so the HUD takes no clicks, drags, fingers or held keys.
  virtual bool coversHud() const = 0;
  /// Draws it over a `width`×`height` window, the HUD's scale being `scale`.
  virtual void draw(float width, float height, float scale) = 0;

 protected:
  /// Puts the ImGui window being drawn in front of every window drawn so far, whatever
  /// focus did meanwhile (a click on the HUD, an overlay going away): the layers then show
  /// in the order they are drawn, each frame.
  static void bringToFront();
};

}  // namespace desktop
