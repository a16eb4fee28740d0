/*
 * Runs the main menu: start sets up the banners, time scale and music, and Play runs the timed
 * passage to mode selection. The control scheme is read from the preferences. The three control
 * operations go through choose, which passes a number to ControlChoice and redraws the buttons,
 * while update redraws them when the saved value differs from shownControl_.
 */
#include "frontend/MenuManager.h"

#include <array>

#include "ads/AdsManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "state/CommonInfos.h"
#include "state/ControlChoice.h"

namespace game {

namespace {

// Index = the value stored under "control".
constexpr std::array kSchemeButtons{&MenuManager::arroBtn, &MenuManager::steeringBtn,
                                    &MenuManager::gyroBtn};

}  // namespace

const engine::ComponentType& MenuManager::componentType() {
  using M = MenuManager;
  static const engine::ComponentType type = engine::ComponentType::define<M>("MenuManager")
                                                .base(engine::Script::componentType())
                                                .field("bgMusic", &M::bgMusic)
                                                .field("arroBtn", &M::arroBtn)
                                                .field("steeringBtn", &M::steeringBtn)
                                                .field("gyroBtn", &M::gyroBtn)
                                                .field("loading", &M::loading)
                                                .field("mainMenu", &M::mainMenu)
                                                .field("modeSelect", &M::modeSelect)
                                                .operation("Play", &M::Play)
                                                .operation("ArrowsControl", &M::ArrowsControl)
                                                .operation("SteeringControl", &M::SteeringControl)
                                                .operation("GyroControl", &M::GyroControl)
                                                .operation("SoundSettings", &M::SoundSettings)
                                                .operation("LinkGame", &M::LinkGame)
                                                .done();
  return type;
}

void MenuManager::start() {
  AdsManager& ads = *AdsManager::instance;
  ads.showAdMobBannerTopLeft();
  ads.showAdMobBannerTopRight();
  ads.hideAdmobBottomLeftBanner();
  engine().time().setTimeScale(1.0);  // undoes a pause left by leaving a level from it
  // Shows the saved scheme at once and sets shownControl_, which update compares against.
  UpdateControlls();
  // The flag lives outside this object, so a later start of the menu skips the block and does not
  // switch on a second copy of the music kept across loads.
  if (CommonInfos::firsttimeMusic) {
    CommonInfos::firsttimeMusic = false;
    bgMusic->setActive(true);
    engine::SceneManager::of(engine()).keepAcrossLoads(*bgMusic);
  }
}

void MenuManager::Play() {
  // Playyy suspends between its steps, so it has to run as a routine.
  startRoutine(Playyy());
}

void MenuManager::ArrowsControl() {
  // The numbers 0, 1 and 2 passed by these three operations must match the order of
  // kSchemeButtons.
  choose(0);
}

void MenuManager::SteeringControl() {
  choose(1);
}

void MenuManager::GyroControl() {
  choose(2);
}

void MenuManager::SoundSettings(float soundSlider) {
  engine::AudioSystem::of(engine()).setListenerVolume(soundSlider);
}

void MenuManager::LinkGame(const std::string& linkUrl) {
  engine::LinkOpener::of(engine()).open(linkUrl);
}

void MenuManager::choose(int scheme) {
  // The choice goes first, because UpdateControlls reads the scheme from the preferences rather
  // than taking it as an argument.
  ControlChoice::choose(engine(), scheme);
  UpdateControlls();
}

void MenuManager::update() {
  // The settings page can choose the scheme too; the buttons follow it.
  if (engine::Preferences::of(engine()).getInt(ControlChoice::kKey) != shownControl_)
    UpdateControlls();
}

void MenuManager::UpdateControlls() {
  const int selected = engine::Preferences::of(engine()).getInt(ControlChoice::kKey);
  // Recorded before the range check: otherwise an out-of-range value would never match in update,
  // which would call this again every frame.
  shownControl_ = selected;
  // With three buttons, 0 to 2 pass; another value leaves the buttons as they were.
  if (selected < 0 || selected >= static_cast<int>(kSchemeButtons.size())) return;
  for (std::size_t i = 0; i < kSchemeButtons.size(); ++i) {
    // The table holds pointers to members, so this picks the Ref in this menu and then the object
    // it refers to.
    engine::SceneObject& button = *(this->*kSchemeButtons[i]);
    const bool isSelected = static_cast<int>(i) == selected;
    // Exactly one of the two children is active: with 1 selected, the steering button shows child
    // 0 and the other two show child 1.
    button.child(0).setActive(isSelected);
    button.child(1).setActive(!isSelected);
  }
}

engine::Routine MenuManager::Playyy() {
  mainMenu->setActive(false);
  modeSelect->setActive(true);
  // Mode selection is already active during the waits, so hiding the loading screen at the end is
  // enough to finish the change.
  loading->setActive(true);
  AdsManager::instance->showAdMobRectangleBannerBottomLeft();
  co_await engine::wait(1);
  AdsManager::instance->showAdmobInterstitial();
  co_await engine::wait(3);
  // start hides this banner too, which covers a menu left before the routine gets here.
  AdsManager::instance->hideAdmobBottomLeftBanner();
  loading->setActive(false);
}

}  // namespace game
