#include "desktop/FingerTracker.h"

namespace desktop {

namespace {

/// As ImGui tests the pointer against an item: the right and bottom edges are outside.
bool inside(const HudRect& r, float x, float y) {
  return x >= r.x0 && y >= r.y0 && x < r.x1 && y < r.y1;
}

}  // namespace

void FingerTracker::handle(const SDL_Event& event, float width, float height) {
  if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION &&
      event.type != SDL_FINGERUP) {
    return;
  }
  const SDL_TouchFingerEvent& e = event.tfinger;
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  const float x = e.x * width;
  const float y = e.y * height;
  Finger* finger = downFinger(e.touchId, e.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // Down again without a lift in between: the lift was lost, so this is a new touch.
    if (!finger) finger = freeSlot();
    if (!finger) return;
    *finger = Finger{};
    finger->touch = e.touchId;
    finger->id = e.fingerId;
    finger->x = finger->downX = x;
    finger->y = finger->downY = y;
    finger->used = finger->fresh = true;
    return;
  }
  if (!finger) return;
  finger->x = x;
  finger->y = y;
  if (event.type != SDL_FINGERUP) return;
  // A tap shorter than a frame still presses for one frame, as ImGui does with a click.
  if (finger->fresh) {
    finger->lifted = true;
  } else {
    *finger = Finger{};
  }
}

const FingerTracker::Finger* FingerTracker::hold(ControlId control, const HudRect& rect) {
  if (control == 0) return nullptr;
  Finger* held = first([control](const Finger& f) { return f.control == control; });
  if (!held) {
    held = first([&rect](const Finger& f) {
      return f.fresh && f.control == 0 && inside(rect, f.downX, f.downY);
    });
  }
  if (!held) return nullptr;
  held->control = control;
  held->seen = true;
  return held;
}

void FingerTracker::endFrame() {
  for (Finger& f : fingers_) {
    if (!f.used) continue;
    if (f.lifted) {
      f = Finger{};
      continue;
    }
    if (!f.seen) f.control = 0;
    f.fresh = false;
    f.seen = false;
  }
}

void FingerTracker::releaseAll() {
  for (Finger& f : fingers_) {
    f.control = 0;
    f.fresh = false;
  }
}

int FingerTracker::count() const {
  int n = 0;
  for (const Finger& f : fingers_)
    n += f.used && !f.lifted;
  return n;
}

FingerTracker::Finger* FingerTracker::downFinger(SDL_TouchID touch, SDL_FingerID id) {
  return first(
      [touch, id](const Finger& f) { return !f.lifted && f.touch == touch && f.id == id; });
}

FingerTracker::Finger* FingerTracker::freeSlot() {
  for (Finger& f : fingers_) {
    if (!f.used) return &f;
  }
  return nullptr;
}

}  // namespace desktop
