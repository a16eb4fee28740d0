/*
 * Turns one scripted input action into a call on the running game, after checking that a player
 * could do it at that moment. perform() picks the handler by the action's type; the handler looks
 * up its target, returns a reason if the target can't be used, and otherwise calls the accepted
 * callback and works the widget, vehicle kit, consent form, ad or engine. Buttons and sliders pass
 * through offScreen(), shown() and usable() in turn, and the first check to fail supplies the
 * refusal text. No state is kept between actions beyond the engine and the optional consent form.
 */
#include "runner/InputPlayer.h"

#include "runner/ConsentForm.h"
#include "runner/ObjectLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleKit.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/FullScreenAd.h"

namespace runner {

// The background is tested before the consent form, so when both apply the refusal names the
// background. Without a consent form object only the background counts.
bool InputPlayer::offScreen(std::string* refusal) const {
  if (engine_.inBackground()) {
    if (refusal) *refusal = "the game is in the background (a full-screen ad has the screen)";
    return true;
  }
  if (consent_ && consent_->isOpen()) {
    if (refusal) *refusal = "the consent form is open over the game";
    return true;
  }
  return false;
}

// Finds the object in two stages: the screen as a whole must be available, then the path must lead
// to something shown. A null return has always filled in `refusal` when one was given, which
// usable() relies on.
engine::SceneObject* InputPlayer::shown(std::string_view path, std::string* refusal) const {
  if (offScreen(refusal)) return nullptr;
  if (engine::SceneObject* object = ObjectLookup::shown(engine_, path)) return object;
  // The second lookup, which tells a hidden object from a missing one, and the string building run
  // only when the caller wants a reason.
  if (refusal) {
    *refusal = ObjectLookup::any(engine_, path) ? "'" + std::string(path) + "' is hidden"
                                                : "nothing is at '" + std::string(path) + "'";
  }
  return nullptr;
}

namespace {

/// Null when a player can reach `object`; otherwise the modal page that covers it.
const engine::SceneObject* coverOver(const engine::SceneObject& object) {
  // The topmost modal page is looked up afresh on each call, so a page opened by the previous
  // action already counts for the next one.
  const engine::SceneObject* modal = engine::InputCover::topmostModal(object.engine());
  return engine::InputCover::reaches(object, modal) ? nullptr : modal;
}

std::string coveredBy(std::string_view path, const engine::SceneObject& modal) {
  return "'" + std::string(path) + "' is covered by '" + modal.path() + "'";
}

/// The widget of type W on `object` if a player could use it; otherwise why not.
template <class W>
W* usable(engine::SceneObject* object, std::string_view path, const char* kind,
          std::string* refusal) {
  // The reason was already written by shown(), so `refusal` is left as it is.
  if (!object) return nullptr;
  W* widget = object->getComponent<W>();
  // Cover is worked out only for an object that has the widget; on anything else the complaint is
  // about its kind, even if a modal page lies over it.
  const engine::SceneObject* cover = widget ? coverOver(*object) : nullptr;
  if (widget && widget->interactable() && widget->enabled() && !cover) return widget;
  if (refusal) {
    if (!widget)
      *refusal = "'" + std::string(path) + "' is not a " + kind;
    else if (cover)
      *refusal = coveredBy(path, *cover);
    else
      *refusal = "the " + std::string(kind) + " '" + std::string(path) + "' is not interactable";
  }
  return nullptr;
}

}  // namespace

engine::Button* InputPlayer::button(std::string_view path, std::string* refusal) const {
  return usable<engine::Button>(shown(path, refusal), path, "button", refusal);
}

engine::Slider* InputPlayer::slider(std::string_view path, std::string* refusal) const {
  return usable<engine::Slider>(shown(path, refusal), path, "slider", refusal);
}

engine::Joystick* InputPlayer::joystick(std::string_view name, std::string* refusal) const {
  if (offScreen(refusal)) return nullptr;
  // Joysticks are found by name through the kit, not by scene path, so the hidden and missing
  // cases share one message.
  engine::Joystick* stick = engine::JoystickKit::of(engine_).find(name);
  if (!stick) {
    if (refusal) *refusal = "no joystick named '" + std::string(name) + "' is on screen";
    return nullptr;
  }
  const engine::SceneObject* cover = coverOver(stick->sceneObject());
  if (!cover) return stick;
  if (refusal) *refusal = coveredBy(name, *cover);
  return nullptr;
}

std::optional<std::string> InputPlayer::click(const InputAction::Click& click,
                                              const std::function<void()>& accepted) {
  std::string refusal;
  // A null target always comes with a reason here, because a refusal string is passed down through
  // every check.
  engine::Button* target = button(click.path, &refusal);
  if (!target) return refusal;
  accepted();
  target->click();
  return std::nullopt;
}

std::optional<std::string> InputPlayer::slide(const InputAction::Slider& slide,
                                              const std::function<void()>& accepted) {
  std::string refusal;
  engine::Slider* target = slider(slide.path, &refusal);
  if (!target) return refusal;
  accepted();
  target->setValue(slide.value);
  return std::nullopt;
}

std::optional<std::string> InputPlayer::holdJoystick(const InputAction::Joystick& hold,
                                                     const std::function<void()>& accepted) {
  std::string refusal;
  // Runs the full checks even for a release to the centre. If they fail, the release below looks
  // the stick up again without them, and the reason already written goes unused unless the stick
  // isn't there at all.
  engine::Joystick* stick = joystick(hold.name, &refusal);
  // A finger can always lift off a stick that is there.
  if (!stick && hold.x == 0 && hold.y == 0)
    stick = engine::JoystickKit::of(engine_).find(hold.name);
  if (!stick) return refusal;
  accepted();
  stick->set(hold.x, hold.y);
  return std::nullopt;
}

std::optional<std::string> InputPlayer::drive(const InputAction::Drive& drive,
                                              const std::function<void()>& accepted) {
  std::string refusal;
  engine::VehicleKit& kit = engine::VehicleKit::of(engine_);
  // Feet can always come off the pedals.
  const bool neutral = drive == InputAction::Drive{};
  // A neutral drive, equal to a default-constructed one, skips both checks, so the input can be
  // reset in the background, under the consent form or with no vehicle driven.
  if (!neutral && offScreen(&refusal)) return refusal;
  if (!neutral && !kit.driven()) return "no vehicle is being driven";
  accepted();
  kit.setInput({drive.throttle, drive.brake, drive.steer, drive.handbrake});
  return std::nullopt;
}

std::optional<std::string> InputPlayer::answer(const InputAction::Consent& answer,
                                               const std::function<void()>& accepted) {
  // offScreen() can't be used here, since an open form is the very thing it refuses; this action
  // needs the form open.
  if (!consent_ || !consent_->isOpen()) return "the consent form is not open";
  accepted();
  consent_->answer(answer.answer);
  return std::nullopt;
}

std::optional<std::string> InputPlayer::closeAd(const std::function<void()>& accepted) {
  auto* ads = engine_.findService<adsdk::AdService>();
  // The shared pointer keeps the ad alive until this function returns, even if closing it makes
  // the service let go of it.
  const std::shared_ptr<adsdk::FullScreenAd> ad = ads ? ads->adOnScreen() : nullptr;
  if (!ad) return "no full-screen ad is on screen";
  // Whether the ad can be closed is learned only by trying, so `accepted` is called after the
  // attempt has succeeded.
  if (!ad->closeByViewer()) return "the ad cannot be closed yet";
  accepted();
  return std::nullopt;
}

std::optional<std::string> InputPlayer::perform(const InputAction& action,
                                                const std::function<void()>& accepted) {
  // Being local to a member function, the struct may call InputPlayer's private handlers.
  // std::visit needs an overload for each alternative, so an action type added without one here
  // doesn't compile.
  struct Visit {
    InputPlayer& player;
    const std::function<void()>& accepted;
    std::optional<std::string> operator()(const InputAction::Click& c) {
      return player.click(c, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Slider& s) {
      return player.slide(s, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Joystick& j) {
      return player.holdJoystick(j, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Drive& d) {
      return player.drive(d, accepted);
    }
    std::optional<std::string> operator()(const InputAction::Consent& c) {
      return player.answer(c, accepted);
    }
    std::optional<std::string> operator()(const InputAction::CloseAd&) {
      return player.closeAd(accepted);
    }
    // The runner ends the run there; there is nothing to do in the game.
    std::optional<std::string> operator()(const InputAction::End&) { return std::nullopt; }
    std::optional<std::string> operator()(const InputAction::Background&) {
      // Going to the background and returning must alternate; a repeat is refused before
      // `accepted` is called, so it changes nothing.
      if (player.engine_.inBackground()) return "the game is already in the background";
      accepted();
      player.engine_.sendToBackground();
      return std::nullopt;
    }
    std::optional<std::string> operator()(const InputAction::Return&) {
      if (!player.engine_.inBackground()) return "the game is not in the background";
      accepted();
      player.engine_.returnFromBackground();
      return std::nullopt;
    }
  };
  return std::visit(Visit{*this, accepted}, action.what);
}

}  // namespace runner
