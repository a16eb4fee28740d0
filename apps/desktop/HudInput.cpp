#include "desktop/HudInput.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>

#include "desktop/ImGuiRect.h"
#include "desktop/SteeringWheel.h"
#include "desktop/TouchJoystick.h"
#include "runner/InputRecorder.h"

namespace desktop {

void HudInput::processEvent(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mouseX_ = static_cast<float>(event.motion.x);
      mouseY_ = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouseFromTouch_ = event.button.which == SDL_TOUCH_MOUSEID;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      fingers_.handle(event, static_cast<float>(width), static_cast<float>(height));
      break;
    }
    default:
      break;
  }
}

void HudInput::beginFrame(bool covered) {
  // The backend can read a stale pointer while a button is held; the events are current.
  if (mouseX_) ImGui::GetIO().MousePos = ImVec2(*mouseX_, *mouseY_);
  if (covered) fingers_.releaseAll();
  touch_ = {};
  pedalSeen_ = false;
  heldBefore_ = held_;
  heldBeforeCount_ = heldCount_;
  heldCount_ = 0;
  placeCount_ = 0;
}

void HudInput::endFrame() {
  // A joystick that was not asked for is simply no longer held.
  fingers_.endFrame();
  if (!pedalSeen_ && pressed_) {
    pressed_->Exciviterflase();
    pressed_.reset();
  }
}

HudInput::Hold HudInput::hold(const char* id, const HudRect& rect, bool deaf) {
  const std::string_view name(id);
  return holdNamed(id, name.starts_with("##") ? name.substr(2) : name, rect, deaf);
}

HudInput::Hold HudInput::holdNamed(const char* id, std::string_view name, const HudRect& rect,
                                   bool deaf) {
  ImGui::SetCursorScreenPos(topLeft(rect));
  const ImGuiID control = ImGui::GetID(id);
  ImGui::InvisibleButton(id, sizeOf(rect));
  if (deaf) return {};
  if (placeCount_ < places_.size()) places_[placeCount_++] = {name, rect};
  // Asked first and every frame, so the finger stays with a control that is drawn.
  if (const FingerTracker::Finger* finger = fingers_.hold(control, rect))
    return {true, {finger->x, finger->y}, finger->downX};
  // The mouse that SDL presses for the first finger is that finger, counted above already.
  if (!ImGui::IsItemActive() || mouseFromTouch_) return {};
  const ImGuiIO& io = ImGui::GetIO();
  return {true, {io.MousePos.x, io.MousePos.y}, io.MouseClickedPos[0].x};
}

void HudInput::workJoystick(engine::Joystick& stick, const HudRect& rect, engine::Vector2 centre,
                            float travel, bool deaf) {
  const Hold held = holdNamed("##stick", stick.joystickName, rect, deaf);
  if (held.held) {
    const engine::Vector2 axes = TouchJoystick::axes(centre, travel, held.pointer);
    runner::InputRecorder::set(stick, axes.x, axes.y);
    if (heldCount_ < held_.size()) held_[heldCount_++] = stick;
  } else if (heldLastFrame(stick)) {
    runner::InputRecorder::set(stick, 0, 0);  // let go
  }
}

bool HudInput::heldLastFrame(const engine::Joystick& stick) const {
  const auto end = heldBefore_.begin() + static_cast<std::ptrdiff_t>(heldBeforeCount_);
  return std::any_of(heldBefore_.begin(), end, [&stick](const engine::Ref<engine::Joystick>& held) {
    return held.get() == &stick;
  });
}

void HudInput::pressPedal(engine::GasPedal& pedal, bool held) {
  if (held) {
    // One press step a frame, as a finger held on the pedal gives.
    pedal.ExciviterPressing();
    pressed_ = pedal;
  } else if (pressed_.get() == &pedal) {
    pedal.Exciviterflase();
    pressed_.reset();
  }
  pedalSeen_ = pedalSeen_ || pressed_.get() == &pedal;
}

std::optional<float> HudInput::wheelDegrees(const HudRect& rect, bool deaf) {
  const Hold held = hold("##wheel", rect, deaf);
  if (!held.held) return std::nullopt;
  return SteeringWheel::degrees(held.grabX, held.pointer.x, rect.width() / 2);
}

}  // namespace desktop
