#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "desktop/FingerTracker.h"
#include "desktop/HudLayout.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/joystick/Joystick.h"
#include "engine/vehicle/GasPedal.h"

union SDL_Event;
struct SDL_Window;

namespace desktop {

/// The on-screen driving controls as the player holds them this frame.
struct TouchDrive {
  bool left = false;
  bool right = false;
  bool gas = false;
  bool brake = false;
  /// The wheel's angle while it is dragged.
  std::optional<float> wheelDegrees;
};

/// Which finger or the mouse holds which of the HUD's held controls (joysticks, gas pedals,
/// the driving controls), and what holding them does: a dragged joystick moves and springs
/// back when let go, a held gas pedal presses. They take the mouse and, on a touch screen,
/// one finger each, all at once; the mouse that SDL presses for the first finger is that
/// finger. The HUD asks once a frame for each control it draws, between beginFrame and
/// endFrame; a control not asked for in a frame lets go. Buttons and sliders are Dear
/// ImGui's own, which takes the mouse for them.
class HudInput {
 public:
  /// Who holds a control this frame: where the finger or mouse is, and the x it took hold at.
  struct Hold {
    bool held = false;
    engine::Vector2 pointer;
    float grabX = 0;
  };

  explicit HudInput(SDL_Window* window) : window_(window) {}

  /// Takes a window event: Dear ImGui's, the mouse's position and the fingers.
  void processEvent(const SDL_Event& event);
  /// Starts a frame, after Dear ImGui's platform frame and before its own: the mouse is
  /// where the events last put it, and while `covered` (an overlay over the HUD) every
  /// finger lets go.
  void beginFrame(bool covered);
  /// Ends the frame: whatever was held and was not asked for is let go.
  void endFrame();

  /// The control `id` at `rect` (an invisible item in the current Dear ImGui window), held
  /// by a finger that went down in it or by the mouse. `deaf` (under a modal page): nothing
  /// takes hold, and a finger that held it lets go.
  Hold hold(const char* id, const HudRect& rect, bool deaf);
  /// The joystick `stick` at `rect`, whose knob travels `travel` pixels from `centre`:
  /// moved to the finger or mouse that holds it, and to rest when it is let go.
  void workJoystick(engine::Joystick& stick, const HudRect& rect, engine::Vector2 centre,
                    float travel, bool deaf);
  /// The gas pedal `pedal`: pressed one step this frame while `held`, let go when it is not.
  void pressPedal(engine::GasPedal& pedal, bool held);
  /// The steering wheel at `rect`: its angle while it is dragged.
  std::optional<float> wheelDegrees(const HudRect& rect, bool deaf);

  /// The driving controls the HUD drew this frame, as held.
  void setTouchDrive(const TouchDrive& touch) { touch_ = touch; }
  const TouchDrive& touchDrive() const { return touch_; }
  /// A held control that takes fingers this frame: a joystick's name, else the control's
  /// id without its "##", and its place.
  struct Place {
    std::string_view name;
    HudRect rect;
  };
  /// The held controls asked for this frame (at most kPlaces), in drawing order.
  std::span<const Place> places() const { return {places_.data(), placeCount_}; }
  static constexpr std::size_t kPlaces = 16;

  /// The joysticks the mouse or a finger holds; devices leave them alone meanwhile.
  std::span<const engine::Ref<engine::Joystick>> heldJoysticks() const {
    return {held_.data(), heldCount_};
  }

 private:
  /// Every joystick held at once: one per finger and the mouse.
  using JoystickSlots = std::array<engine::Ref<engine::Joystick>, FingerTracker::kCapacity + 1>;

  bool heldLastFrame(const engine::Joystick& stick) const;
  /// hold(), with the control's place kept under `name`.
  Hold holdNamed(const char* id, std::string_view name, const HudRect& rect, bool deaf);

  SDL_Window* window_ = nullptr;
  std::optional<float> mouseX_, mouseY_;  // from the last motion event
  bool mouseFromTouch_ = false;           // SDL presses the mouse for the first finger
  FingerTracker fingers_;
  TouchDrive touch_;
  JoystickSlots held_, heldBefore_;  // this frame's and the last
  std::size_t heldCount_ = 0, heldBeforeCount_ = 0;
  engine::Ref<engine::GasPedal> pressed_;
  bool pedalSeen_ = false;  // the pressed pedal was asked for this frame
  std::array<Place, kPlaces> places_{};
  std::size_t placeCount_ = 0;
};

}  // namespace desktop
