/*
 * Turns SDL events and polled device state into game input in two passes. pumpEvents deals with
 * what happens once: pause and view keys, key capture, gamepads coming and going, focus changes.
 * apply reads what is held now and turns it into joystick positions and drive input. SDL refreshes
 * its keyboard state as events are pumped, so apply sees current keys only if pumpEvents has run
 * before it. drove_ and moved_ carry over from one apply to the next, which is how a release gets
 * sent once and then nothing more.
 */
#include "desktop/PlayerControls.h"

#include <algorithm>

#include "desktop/HudInput.h"
#include "desktop/InputMapper.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/joystick/JoystickKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputCover.h"
#include "engine/vehicle/VehicleKit.h"
#include "runner/InputRecorder.h"
#include "screens/UIManager.h"
#include "sdk/ads/AdService.h"
#include "state/GameSettings.h"

namespace desktop {

namespace {

using Keys = game::KeyBindings;

/// The first shown, usable button within reach whose bindings call `operation`.
engine::Button* shownButtonCalling(engine::Engine& engine, std::string_view operation) {
  // Found once for the whole search; a button the topmost modal page keeps input from is passed
  // over below, so a key cannot press what lies behind that page.
  const engine::SceneObject* modal = engine::InputCover::topmostModal(engine);
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy() || object->destroyPending()) continue;
    engine::Button* button = object->getComponent<engine::Button>();
    if (!button || !button->interactable() || !button->enabled()) continue;
    if (!engine::InputCover::reaches(*object, modal)) continue;
    for (const engine::Binding& binding : button->clickBindings()) {
      if (binding.operation == operation) return button;
    }
  }
  return nullptr;
}

bool adOnScreen(engine::Engine& engine) {
  const auto* ads = engine.findService<adsdk::AdService>();
  return ads && ads->adOnScreen();
}

/// The player's raw controls, read through the control scheme, as the driving input.
void playerDrive(engine::Engine& engine, const engine::RawDriveInput& raw) {
  const engine::VehicleKit& kit = engine::VehicleKit::of(engine);
  runner::InputRecorder::drive(engine, engine::toDriveInput(kit.controlScheme(), raw));
}

bool neutral(const engine::RawDriveInput& raw) {
  return !raw.left && !raw.right && !raw.gas && !raw.brake && !raw.handbrake &&
         raw.wheelDegrees == 0 && raw.rollDegrees == 0;
}

}  // namespace

PlayerControls::PlayerControls() {
  // Remembered so that the destructor quits the subsystem only if it started, and openPad does
  // nothing if it did not.
  padSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  openPad();
}

PlayerControls::~PlayerControls() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (padSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PlayerControls::openPad() {
  if (!padSystem_ || pad_) return;
  // Stops at the first controller that opens. One that fails to open leaves pad_ null, so the loop
  // tries the next.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  }
}

bool PlayerControls::pumpEvents(engine::Engine& engine, HudInput* hud, bool covered) {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (hud) hud->processEvent(event);
    // handle comes before the && so that events queued behind a quit are still handled, while open
    // stays false once any of them closed the window.
    open = handle(event, engine, covered) && open;
  }
  return open;
}

bool PlayerControls::handle(const SDL_Event& event, engine::Engine& engine, bool covered) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      // Has to come first: a key being captured must not also pause or switch the view, and Esc
      // here cancels the capture instead.
      if (captureKey(event.key, engine)) break;
      keys_.follow(game::GameSettings::of(engine));
      // Repeats are ignored because holding the key down would otherwise flip between pause and
      // resume.
      if (pauseKey(event.key) && !event.key.repeat && !covered) togglePause(engine);
      if (isKey(event.key, Keys::WorkView) && !event.key.repeat && !covered) switchView(engine);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START && !covered) togglePause(engine);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      openPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The event may be about another gamepad, so ours is closed only when SDL says it is
      // detached. openPad then takes over any other that is connected, which it could not do while
      // pad_ was set.
      if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        openPad();
      }
      break;
    case SDL_WINDOWEVENT:
      windowEvent(event.window.event, engine);
      break;
    default:
      break;
  }
  return true;
}

void PlayerControls::windowEvent(Uint8 id, engine::Engine& engine) {
  switch (id) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      hadFocus_ = hadFocus_ || id == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Ends only a stay in the background that the window's own events began, and not while an ad
      // is on screen.
      if (sentToBackground_ && !adOnScreen(engine))
        runner::InputRecorder::returnFromBackground(engine);
      sentToBackground_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Some drivers never give focus at all; only a window that had it can lose it.
      if (hadFocus_) leaveForBackground(engine);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      leaveForBackground(engine);
      break;
    default:
      break;
  }
}

void PlayerControls::leaveForBackground(engine::Engine& engine) {
  if (engine.inBackground()) return;  // an ad has the screen, or the window sent it already
  runner::InputRecorder::sendToBackground(engine);
  sentToBackground_ = true;
}

bool PlayerControls::togglePause(engine::Engine& engine) {
  engine::Button* button = shownButtonCalling(engine, "Resume");
  if (!button) button = shownButtonCalling(engine, "Pause");
  return button && runner::InputRecorder::click(*button);
}

bool PlayerControls::captureKey(const SDL_KeyboardEvent& key, engine::Engine& engine) {
  auto* settings = engine.findService<game::GameSettings>();
  if (!settings || !settings->keyCapture()) return false;
  // Repeats are swallowed but not passed on, so a key already held when the capture began is not
  // taken as the answer.
  if (key.repeat) return true;
  if (key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
    settings->cancelKeyCapture();
  } else {
    settings->pressKey(SDL_GetScancodeName(key.keysym.scancode));
  }
  return true;
}

bool PlayerControls::pauseKey(const SDL_KeyboardEvent& key) const {
  // Esc works whatever key is bound to pause, so rebinding cannot leave the player without it.
  return key.keysym.sym == SDLK_ESCAPE || isKey(key, Keys::Pause);
}

bool PlayerControls::isKey(const SDL_KeyboardEvent& key, Keys::Index action) const {
  const SDL_Scancode code = keys_.of(action);
  // An action without a key reads as SDL_SCANCODE_UNKNOWN; without this test, any key SDL cannot
  // identify would trigger it.
  return code != SDL_SCANCODE_UNKNOWN && key.keysym.scancode == code;
}

bool PlayerControls::switchView(engine::Engine& engine) {
  engine::Button* button = shownButtonCalling(engine, "SwitchView");
  return button && runner::InputRecorder::click(*button);
}

bool PlayerControls::key(SDL_Scancode code) const {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return keys && code < count && keys[code];
}

bool PlayerControls::pad(SDL_GameControllerButton button) const {
  return pad_ && SDL_GameControllerGetButton(pad_, button);
}

float PlayerControls::padAxis(SDL_GameControllerAxis axis) const {
  return pad_ ? InputMapper::padAxis(SDL_GameControllerGetAxis(pad_, axis)) : 0.0f;
}

bool PlayerControls::deviceGas() const {
  // The up arrow counts here whatever the binding. Without a gamepad padAxis gives 0, below the
  // 0.3 the trigger has to pass.
  return key(keys_.of(Keys::Gas)) || key(SDL_SCANCODE_UP) ||
         padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.3f;
}

bool PlayerControls::moveJoystick(engine::Engine& engine, std::string_view name,
                                  engine::Vector2 axes, bool wasMoved, HeldJoysticks held,
                                  const engine::SceneObject* modal) {
  engine::Joystick* stick = engine::JoystickKit::of(engine).find(name);
  if (!stick || !engine::InputCover::reaches(stick->sceneObject(), modal)) return false;
  const auto onScreen = [stick](const engine::Ref<engine::Joystick>& h) {
    return h.get() == stick;
  };
  // Returning false also forgets an earlier push by keys, so no centring is sent afterwards over
  // what the mouse or finger set.
  if (std::any_of(held.begin(), held.end(), onScreen)) return false;
  const bool moved = axes.x != 0 || axes.y != 0;
  // While a key is held this runs each frame. On the frame it is let go the axes are 0 but
  // wasMoved is true, so the stick is centred once; after that nothing is sent.
  if (moved || wasMoved) runner::InputRecorder::set(*stick, axes.x, axes.y);
  return moved;
}

void PlayerControls::apply(engine::Engine& engine, const TouchDrive& touch, HeldJoysticks held) {
  engine::VehicleKit& kit = engine::VehicleKit::of(engine);
  const game::UIManager* ui = game::UIManager::instance.get();
  const engine::SceneObject* canvas = ui ? ui->driveCanvas.get() : nullptr;
  const engine::SceneObject* modal = engine::InputCover::topmostModal(engine);
  const bool driving = kit.driven() && canvas && canvas->activeInHierarchy() &&
                       engine::InputCover::reaches(*canvas, modal);

  keys_.follow(game::GameSettings::of(engine));
  // SDL's stick axes grow downwards while StickControls takes up as positive, hence the minus on
  // both vertical axes.
  StickControls base{key(keys_.of(Keys::LeftStickUp)),   key(keys_.of(Keys::LeftStickDown)),
                     key(keys_.of(Keys::LeftStickLeft)), key(keys_.of(Keys::LeftStickRight)),
                     padAxis(SDL_CONTROLLER_AXIS_LEFTX), -padAxis(SDL_CONTROLLER_AXIS_LEFTY)};
  // While driving, the arrows steer, accelerate and brake, so they must not move the hinge
  // joystick as well.
  const bool arrows = !driving;
  StickControls hinge{key(keys_.of(Keys::RightStickUp)) || (arrows && key(SDL_SCANCODE_UP)),
                      key(keys_.of(Keys::RightStickDown)) || (arrows && key(SDL_SCANCODE_DOWN)),
                      key(keys_.of(Keys::RightStickLeft)) || (arrows && key(SDL_SCANCODE_LEFT)),
                      key(keys_.of(Keys::RightStickRight)) || (arrows && key(SDL_SCANCODE_RIGHT)),
                      padAxis(SDL_CONTROLLER_AXIS_RIGHTX),
                      -padAxis(SDL_CONTROLLER_AXIS_RIGHTY)};
  moved_[0] =
      moveJoystick(engine, "BaseController", InputMapper::stick(base), moved_[0], held, modal);
  moved_[1] =
      moveJoystick(engine, "HingeController", InputMapper::stick(hinge), moved_[1], held, modal);

  if (!driving) {
    // Driving has just stopped being possible, perhaps with the gas held. One empty input releases
    // it, provided a vehicle is still driven.
    if (drove_ && kit.driven()) playerDrive(engine, {});
    drove_ = false;
    return;
  }
  DriveControls controls;
  controls.steerLeft = key(keys_.of(Keys::SteerLeft)) || key(SDL_SCANCODE_LEFT) ||
                       pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || touch.left;
  controls.steerRight = key(keys_.of(Keys::SteerRight)) || key(SDL_SCANCODE_RIGHT) ||
                        pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || touch.right;
  controls.gas = deviceGas() || touch.gas;
  controls.brake = key(keys_.of(Keys::Brake)) || key(SDL_SCANCODE_DOWN) ||
                   padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.3f || touch.brake;
  controls.handbrake = key(keys_.of(Keys::Handbrake)) || pad(SDL_CONTROLLER_BUTTON_A);
  controls.wheelDegrees = touch.wheelDegrees;
  controls.stickX = padAxis(SDL_CONTROLLER_AXIS_LEFTX);
  // SDL gives no window when the mouse is outside, and mouseOffset then stays empty.
  if (SDL_Window* window = SDL_GetMouseFocus()) {
    int x = 0, width = 0, height = 0;
    SDL_GetMouseState(&x, nullptr);
    SDL_GetWindowSize(window, &width, &height);
    // In a window 1280 wide, x = 960 gives 0.5 and x = 320 gives -0.5. A zero width would divide
    // by zero, so it leaves the offset empty.
    if (width > 0) controls.mouseOffset = 2.0f * static_cast<float>(x) / width - 1.0f;
  }
  const engine::RawDriveInput raw = InputMapper::drive(kit.controlScheme(), controls);
  const bool active = !neutral(raw);
  // drove_ lets one neutral input through after the last active one, so the controls are released;
  // later neutral frames send nothing and leave input from elsewhere alone.
  if (active || drove_) playerDrive(engine, raw);
  drove_ = active;
}

}  // namespace desktop
