#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "desktop/HudLayout.h"

namespace desktop {

/// The fingers on the window's touch screen, in window pixels, and the on-screen control
/// each one holds. A control takes hold of a finger that went down inside it since the last
/// frame ended and keeps it, wherever it slides, until it is lifted, the control is not
/// drawn in a frame, or everything is let go. A finger that nothing took in the frame it
/// went down holds nothing for the rest of its touch, so sliding into a control does not
/// press it. Storage is fixed at kCapacity fingers down at once; any more are ignored.
///
/// Fingers that SDL makes up from the mouse are left out: the mouse reaches the HUD as
/// itself.
class FingerTracker {
 public:
  static constexpr int kCapacity = 10;
  /// An on-screen control (the HUD gives ImGui's item ids); 0 is none.
  using ControlId = std::uint32_t;

  /// One finger down, in window pixels.
  struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID id = 0;
    float x = 0, y = 0;          // where it is
    float downX = 0, downY = 0;  // where it went down
    ControlId control = 0;       // what it holds
    bool used = false;           // the slot holds a finger
    bool fresh = false;          // went down since the last frame ended
    bool lifted = false;         // a fresh finger already lifted: it still presses this frame
    bool seen = false;           // its control was drawn this frame
  };

  /// Takes `event` if it is a finger event of a `width`×`height` window (SDL gives finger
  /// positions as fractions of the window). A lift or slide of a finger never seen going
  /// down is ignored; a finger that goes down again under the same ids starts over.
  void handle(const SDL_Event& event, float width, float height);
  /// The finger that holds `control`, taking hold of a fresh finger that holds nothing and
  /// went down inside `rect` if none does yet; nullptr if there is none. A control drawn
  /// in a frame asks once, and only then keeps its finger.
  const Finger* hold(ControlId control, const HudRect& rect);
  /// Ends the frame: fingers lifted meanwhile go, fresh fingers that nothing took will hold
  /// nothing, and controls that were not drawn let go of their fingers.
  void endFrame();
  /// Every finger down lets go and will hold nothing until it is lifted (an overlay covers
  /// the controls).
  void releaseAll();

  /// The fingers down: at most kCapacity.
  int count() const;

 private:
  /// The first finger down (or tapped this frame) that `match` accepts, or nullptr.
  template <class Match>
  Finger* first(Match match) {
    for (Finger& f : fingers_) {
      if (f.used && match(f)) return &f;
    }
    return nullptr;
  }
  Finger* downFinger(SDL_TouchID touch, SDL_FingerID id);
  Finger* freeSlot();

  std::array<Finger, kCapacity> fingers_{};
};

}  // namespace desktop
