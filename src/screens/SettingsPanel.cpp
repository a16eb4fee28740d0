/*
 * Connects the widgets of the settings page and the keys page to GameSettings and ControlChoice.
 * Most operations go through edit, which changes a copy of the settings and hands it back whole;
 * the captions follow when update sees a new revision or control choice, or at once where an
 * operation calls refresh itself. Binding a key takes two steps: CaptureKey starts a capture in
 * GameSettings, and the result comes back through its key message and bindings. Closing either
 * page or resetting the keys cancels a capture still waiting.
 */
#include "screens/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "state/ControlChoice.h"
#include "state/GameSettings.h"

namespace game {

namespace {

// Used both to register the operation and to recognise the keys page's buttons, so the two cannot
// drift apart.
constexpr const char* kCaptureOperation = "CaptureKey";

const char* onOff(bool on) {
  return on ? "On" : "Off";
}

// Rounds to a whole percent before dividing, so 66.6 from a slider is kept as 0.67.
float fromPercent(float percent) {
  return std::round(percent) / 100.0f;
}

// Rounding takes out float error: a stored 0.67 goes back to the slider as exactly 67.
float toPercent(float value) {
  return std::round(value * 100.0f);
}

/// The action a keys-page button captures, or nullptr.
const std::string* capturedBy(const engine::Button& button) {
  // The returned pointer leads into the button's own binding list, so use it at once and do not
  // keep it past a change to that list.
  for (const engine::Binding& binding : button.clickBindings()) {
    if (binding.operation == kCaptureOperation) return &binding.argument.text;
  }
  return nullptr;
}

}  // namespace

const engine::ComponentType& SettingsPanel::componentType() {
  using P = SettingsPanel;
  static const engine::ComponentType type =
      engine::ComponentType::define<P>("SettingsPanel")
          .base(engine::Script::componentType())
          .field("page", &P::page)
          .field("keysPage", &P::keysPage)
          .field("controlButton", &P::controlButton)
          .field("volumeSlider", &P::volumeSlider)
          .field("leftSlider", &P::leftSlider)
          .field("rightSlider", &P::rightSlider)
          .field("invertButton", &P::invertButton)
          .field("boomButton", &P::boomButton)
          .field("textSizeButton", &P::textSizeButton)
          .field("paletteButton", &P::paletteButton)
          .field("keyStatus", &P::keyStatus)
          .operation("Open", &P::Open)
          .operation("Close", &P::Close)
          .operation("NextControl", &P::NextControl)
          .operation("SetVolume", &P::SetVolume)
          .operation("SetLeftSensitivity", &P::SetLeftSensitivity)
          .operation("SetRightSensitivity", &P::SetRightSensitivity)
          .operation("ToggleInvert", &P::ToggleInvert)
          .operation("ToggleBoomStick", &P::ToggleBoomStick)
          .operation("NextTextSize", &P::NextTextSize)
          .operation("TogglePalette", &P::TogglePalette)
          .operation("OpenKeys", &P::OpenKeys)
          .operation("CloseKeys", &P::CloseKeys)
          .operation(kCaptureOperation, &P::CaptureKey)
          .operation("ResetKeys", &P::ResetKeys)
          .done();
  return type;
}

GameSettings& SettingsPanel::settings() {
  return GameSettings::of(engine());
}

template <class Change>
void SettingsPanel::edit(Change&& change) {
  Settings next = settings().values();
  change(next);
  settings().change(next);
}

void SettingsPanel::update() {
  if (!page->activeInHierarchy() && !keysPage->activeInHierarchy()) {
    // Forgetting the shown state makes the next opening refresh even if the revision has not
    // moved, and even if a page was switched on without Open.
    shown_ = false;
    return;
  }
  const GameSettings& s = settings();
  const int control = ControlChoice::stored(engine());
  // The control choice is compared on its own because NextControl changes it through
  // ControlChoice, not through edit.
  if (shown_ && s.revision() == shownRevision_ && control == shownControl_) return;
  refresh();
}

void SettingsPanel::Open() {
  page->setActive(true);
  keysPage->setActive(false);
  refresh();
}

void SettingsPanel::Close() {
  // Without this, a capture begun on the keys page would still be waiting after the pages are gone
  // and could take a key meant for the game.
  settings().cancelKeyCapture();
  page->setActive(false);
  keysPage->setActive(false);
}

void SettingsPanel::NextControl() {
  // The remainder wraps the last choice, kCount - 1, round to 0.
  ControlChoice::choose(engine(), (ControlChoice::stored(engine()) + 1) % ControlChoice::kCount);
  refresh();
}

void SettingsPanel::SetVolume(float percent) {
  // A percent of 150 becomes 1.5 and is held to 1.0.
  edit([&](Settings& next) { next.volume = std::clamp(fromPercent(percent), 0.0f, 1.0f); });
}

void SettingsPanel::SetLeftSensitivity(float percent) {
  edit([&](Settings& next) { next.leftSensitivity = fromPercent(percent); });
}

void SettingsPanel::SetRightSensitivity(float percent) {
  edit([&](Settings& next) { next.rightSensitivity = fromPercent(percent); });
}

void SettingsPanel::ToggleInvert() {
  edit([&](Settings& next) { next.invertVertical = !next.invertVertical; });
}

void SettingsPanel::ToggleBoomStick() {
  edit([&](Settings& next) {
    next.stickPattern = next.stickPattern == StickPattern::BoomLeft ? StickPattern::BoomRight
                                                                    : StickPattern::BoomLeft;
  });
}

void SettingsPanel::NextTextSize() {
  edit([&](Settings& next) {
    const auto& sizes = Settings::kTextSizes;
    const auto at = std::find(sizes.begin(), sizes.end(), next.textSize);
    // The last size wraps to the first. A stored size that is not in the list also goes to the
    // first, which keeps at + 1 from being formed past the end.
    next.textSize = at == sizes.end() || at + 1 == sizes.end() ? sizes.front() : *(at + 1);
  });
}

void SettingsPanel::TogglePalette() {
  edit([&](Settings& next) {
    next.palette = next.palette == PaletteChoice::Standard ? PaletteChoice::ColourBlindSafe
                                                           : PaletteChoice::Standard;
  });
}

void SettingsPanel::OpenKeys() {
  page->setActive(false);
  keysPage->setActive(true);
  refresh();
}

void SettingsPanel::CloseKeys() {
  // Cancelled before the refresh, so the captions are not drawn with a capture still marked.
  settings().cancelKeyCapture();
  keysPage->setActive(false);
  page->setActive(true);
  refresh();
}

void SettingsPanel::CaptureKey(const std::string& action) {
  // The name comes from a button's binding in scene data. An unknown one starts no capture and is
  // logged with the valid ids, so a misspelt binding can be put right from the message.
  const auto index = KeyBindings::indexOf(action);
  if (!index) {
    std::string known;
    for (const KeyBindings::Action& a : KeyBindings::actions())
      known += (known.empty() ? "" : ", ") + std::string(a.id);
    engine().errorLog().error("SettingsPanel: CaptureKey names \"" + action +
                              "\", which is not an action; give one of " + known);
    return;
  }
  settings().startKeyCapture(*index);
}

void SettingsPanel::ResetKeys() {
  // The capture goes first, so that a key pressed next is not bound on top of the bindings just
  // reset.
  settings().cancelKeyCapture();
  edit([&](Settings& next) { next.keys.reset(); });
}

void SettingsPanel::refresh() {
  const GameSettings& s = settings();
  const Settings& v = s.values();
  // These three record what the widgets are about to show; update compares against them, and a
  // refresh that left them out would be repeated every frame.
  shownRevision_ = s.revision();
  shownControl_ = ControlChoice::stored(engine());
  shown_ = true;
  controlButton->caption = "Controls: " + std::string(ControlChoice::name(shownControl_));
  // Set without notifying, so that showing a value does not call the slider's operation and send
  // the same setting back as a change.
  volumeSlider->setValueWithoutNotify(toPercent(v.volume));
  leftSlider->setValueWithoutNotify(toPercent(v.leftSensitivity));
  rightSlider->setValueWithoutNotify(toPercent(v.rightSensitivity));
  invertButton->caption = std::string("Invert up/down: ") + onOff(v.invertVertical);
  boomButton->caption = std::string("Boom on the ") +
                        (v.stickPattern == StickPattern::BoomLeft ? "left stick" : "right stick");
  textSizeButton->caption = "Text size: " + std::to_string(v.textSize) + "%";
  paletteButton->caption =
      std::string("Colours: ") +
      (v.palette == PaletteChoice::Standard ? "Standard" : "Colour-blind safe");
  refreshKeys(s);
}

void SettingsPanel::refreshKeys(const GameSettings& s) {
  refreshKeyButtons(*keysPage, s);
  const bool waiting = s.keyCapture().has_value();
  // The standing prompt appears only when there is neither a message nor a capture; during a
  // capture the message is shown as it is.
  keyStatus->setText(s.keyMessage().empty() && !waiting ? "Pick an action, then press its key"
                                                        : s.keyMessage());
  const Palette& palette = s.palette();
  keyStatus->setColour(s.keyRefused() ? palette.warning : palette.prompt);
}

void SettingsPanel::refreshKeyButtons(engine::SceneObject& object, const GameSettings& s) {
  // Visits the whole tree under the keys page. A button with no capture binding, or with one
  // naming an unknown action, keeps its caption, so others such as a back button can sit among
  // them.
  if (auto* button = object.getComponent<engine::Button>()) {
    if (const std::string* action = capturedBy(*button)) {
      if (const auto index = KeyBindings::indexOf(*action)) {
        const std::string label(KeyBindings::actions()[*index].label);
        button->caption =
            label + ": " +
            (s.keyCapture() == index ? std::string("...") : s.values().keys.key(*index));
      }
    }
  }
  for (const engine::Transform* child : object.transform().children())
    refreshKeyButtons(child->sceneObject(), s);
}

}  // namespace game
