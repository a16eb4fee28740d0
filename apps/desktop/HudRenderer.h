#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "desktop/HintBanner.h"
#include "desktop/HudIcons.h"
#include "desktop/HudInput.h"
#include "desktop/HudLayout.h"
#include "desktop/HudPainter.h"
#include "desktop/HudPictures.h"
#include "desktop/VictoryCheer.h"
#include "engine/core/Result.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
struct Palette;
}  // namespace game

namespace desktop {

class ScreenOverlay;

/// Draws the scenes' UI objects over the 3-D frame with Dear ImGui, laid out by HudLayout: a
/// click clicks the button and a drag sets the slider's value (with its listeners and
/// bindings), as Dear ImGui's widgets take them; the held controls (joysticks, gas pedals,
/// and over the drive canvas the driving controls of the player's control scheme) are
/// drawn as its HudInput finds them held. One per window and GL context.
class HudRenderer {
 public:
  static engine::Result<std::unique_ptr<HudRenderer>> create(SDL_Window* window);
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  /// Draws the HUD of `engine`'s shown objects over the current frame, then `overlays` over
  /// it in their order. `deviceGas` holds a shown gas pedal down as the keys or gamepad ask.
  /// While an overlay covers the HUD, the HUD takes no input at all.
  void draw(engine::Engine& engine, bool deviceGas, std::span<ScreenOverlay* const> overlays = {});
  /// Draws the last frame's HUD again, without taking input.
  void redraw();
  /// Whether the player sees through the follow camera (true) or a cut-scene's camera; the
  /// on-screen driving controls show only through the follow camera.
  void setFollowView(bool followView) { followView_ = followView; }

  /// Who holds which of the HUD's controls; window events go to it.
  HudInput& input() { return input_; }
  const HudInput& input() const { return input_; }
  const HudLayout& layout() const { return layout_; }
  /// The height of the HUD's text in window pixels: the window's scale times the player's
  /// text size.
  float fontPixels() const { return fontPixels_; }

 private:
  explicit HudRenderer(SDL_Window* window) : input_(window) {}
  /// The font for a window at `scale` (see HudLayout) and the player's text size, drawn into
  /// `density` drawing-buffer pixels per window pixel (a phone's pixel ratio in a browser).
  void loadFont(float scale, float textScale, float density);
  void drawNode(const HudNode& node, engine::Engine& engine, bool deviceGas);
  void drawPanel(const HudNode& node);
  void drawLabel(const HudNode& node);
  /// The faces of this frame's controls, which a button's touch target does not grow over.
  void gatherFaces();
  void drawButton(const HudNode& node, engine::Engine& engine);
  /// How a button looks in its state this frame.
  FaceStyle faceFor(bool enabled, bool selected, bool locked, bool pressed, bool hovered) const;
  /// A button's picture over its `face`, greyed when `locked`.
  void drawPicture(const engine::Button& button, const HudRect& face, engine::Engine& engine,
                   bool locked);
  /// A level card's number on its badge, and its lock.
  void drawCardCaption(const engine::Button& button, const HudRect& face, bool locked);
  void drawSlider(const HudNode& node);
  void drawJoystick(const HudNode& node, engine::Engine& engine);
  void drawGasPedal(const HudNode& node, bool deviceGas);
  /// The driving controls over `canvas`, as the player holds them.
  TouchDrive drawDriveControls(const HudRect& canvas, engine::Engine& engine);
  /// A held-down on-screen key at `rect` showing `icon`; whether it is held.
  bool holdArea(const char* id, const HudRect& rect, HudIcon icon, ImU32 iconColour);

  /// The vertices drawn for a springing panel, from `from` on, scaled about its centre.
  struct Spring {
    const engine::SceneObject* panel = nullptr;
    int from = -1;  // none
    ImVec2 centre{};
    float scale = 1;
    void apply(ImDrawList& list);
    HudRect scaled(const HudRect& r) const;
  };

  bool started_ = false;
  bool followView_ = true;
  std::optional<std::filesystem::path> fontFile_;  // none: the built-in bitmap font
  HudLayout layout_;
  std::vector<HudRect> faces_;  // gatherFaces()
  float fontScale_ = 0;
  float textScale_ = 0;
  float fontPixels_ = 0;
  float fontDensity_ = 0;
  const game::Palette* palette_ = nullptr;  // the settings' colours, this frame
  HudInput input_;
  // The modal page on top this frame, and whether the node being drawn lies outside it
  // (drawn faded, and deaf to the mouse and to fingers).
  const engine::SceneObject* modal_ = nullptr;
  bool deaf_ = false;
  std::string scratch_;  // slider texts, reused
  HintBanner hint_;
  HudPictures pictures_;
  VictoryCheer cheer_;
  HudRect cheerRect_;  // the celebrated panel's place this frame
};

}  // namespace desktop
