#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "desktop/FingerTracker.h"
#include "desktop/HintBanner.h"
#include "desktop/HudLayout.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/joystick/Joystick.h"
#include "engine/vehicle/GasPedal.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class Engine;
}  // namespace engine

namespace game {
struct Palette;
}  // namespace game

namespace desktop {

class ScreenOverlay;

/// The on-screen driving controls as the player holds them this frame.
struct TouchDrive {
  bool left = false;
  bool right = false;
  bool gas = false;
  bool brake = false;
  /// The wheel's angle while it is dragged.
  std::optional<float> wheelDegrees;
};

/// Draws the scenes' UI objects over the 3-D frame with Dear ImGui, laid out by HudLayout,
/// and passes on what the player does with them as a player's input: a click clicks the
/// button, a drag sets the slider's value (with its listeners and bindings), a dragged
/// joystick moves, a held gas pedal presses. Over the drive canvas it adds the driving
/// controls of the player's control scheme. The controls that are held (joysticks, gas
/// pedals, the driving controls) take the mouse and, on a touch screen, one finger each, all
/// at once; buttons and sliders take the mouse, which SDL moves with the first finger. One
/// per window and GL context.
class HudRenderer {
 public:
  static std::variant<std::unique_ptr<HudRenderer>, std::string> create(SDL_Window* window);
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  /// Hands a window event to the UI.
  void processEvent(const SDL_Event& event);
  /// Draws the HUD of `engine`'s shown objects over the current frame, then `overlays` over
  /// it in their order. `deviceGas` holds a shown gas pedal down as the keys or gamepad ask.
  /// While an overlay covers the HUD, the HUD takes no input at all.
  void draw(engine::Engine& engine, bool deviceGas, std::span<ScreenOverlay* const> overlays = {});
  /// Draws the last frame's HUD again, without taking input.
  void redraw();
  /// Whether the player sees through the follow camera (true) or a cut-scene's camera; the
  /// on-screen driving controls show only through the follow camera.
  void setFollowView(bool followView) { followView_ = followView; }

  const TouchDrive& touchDrive() const { return touch_; }
  /// The joysticks the mouse or a finger holds; devices leave them alone meanwhile.
  std::span<const engine::Ref<engine::Joystick>> heldJoysticks() const {
    return {held_.data(), heldCount_};
  }
  const HudLayout& layout() const { return layout_; }
  /// The height of the HUD's text in window pixels: the window's scale times the player's
  /// text size.
  float fontPixels() const { return fontPixels_; }

 private:
  /// Who holds a control this frame: where the finger or mouse is, and the x it took hold at.
  struct Hold {
    bool held = false;
    engine::Vector2 pointer;
    float grabX = 0;
  };
  /// Every joystick held at once: one per finger and the mouse.
  using JoystickSlots = std::array<engine::Ref<engine::Joystick>, FingerTracker::kCapacity + 1>;

  HudRenderer() = default;
  /// The font for a window at `scale` (see HudLayout) and the player's text size.
  void loadFont(float scale, float textScale);
  void drawNode(const HudNode& node, engine::Engine& engine, bool deviceGas);
  void drawPanel(const HudNode& node);
  void drawLabel(const HudNode& node);
  void drawButton(const HudNode& node);
  void drawSlider(const HudNode& node);
  void drawJoystick(const HudNode& node, engine::Engine& engine);
  void drawGasPedal(const HudNode& node, bool deviceGas);
  void drawDriveControls(const HudRect& canvas, engine::Engine& engine);
  /// A held-down on-screen key at `rect` with `text`; whether it is held.
  bool holdArea(const char* id, const HudRect& rect, const char* text);
  /// The control `id` at `rect`, held by a finger that went down in it or by the mouse.
  Hold holdControl(const char* id, const HudRect& rect);
  bool heldLastFrame(const engine::Joystick& stick) const;

  bool started_ = false;
  bool followView_ = true;
  SDL_Window* window_ = nullptr;
  HudLayout layout_;
  float fontScale_ = 0;
  float textScale_ = 0;
  float fontPixels_ = 0;
  const game::Palette* palette_ = nullptr;  // the settings' colours, this frame
  std::optional<float> mouseX_, mouseY_;    // from the last motion event
  bool mouseFromTouch_ = false;             // SDL presses the mouse for the first finger
  FingerTracker fingers_;
  TouchDrive touch_;
  JoystickSlots held_, heldBefore_;  // this frame's and the last
  std::size_t heldCount_ = 0, heldBeforeCount_ = 0;
  engine::Ref<engine::GasPedal> pressed_;
  bool pedalSeen_ = false;  // the pressed pedal was drawn this frame
  // The modal page on top this frame, and whether the node being drawn lies outside it
  // (drawn faded, and deaf to the mouse and to fingers).
  const engine::SceneObject* modal_ = nullptr;
  bool deaf_ = false;
  std::string scratch_;  // button captions, reused
  HintBanner hint_;
};

}  // namespace desktop
