#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace game {

class GameSettings;

/// The settings page and its keys page, on the main menu and over the pause panel: each
/// widget is a scene object bound to an operation here, so a finger, the mouse and an input
/// script all change a setting the same way, and every change is saved and takes effect at
/// once (see GameSettings). The captions say what is chosen; they are rewritten only when
/// a setting changes. The keys page's buttons call CaptureKey with their action's name; the
/// next key the window reads is bound to it, or refused with a reason.
class SettingsPanel : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  engine::Ref<engine::SceneObject> page;
  engine::Ref<engine::SceneObject> keysPage;
  engine::Ref<engine::Button> controlButton;
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Slider> leftSlider;
  engine::Ref<engine::Slider> rightSlider;
  engine::Ref<engine::Button> invertButton;
  engine::Ref<engine::Button> boomButton;
  engine::Ref<engine::Button> textSizeButton;
  engine::Ref<engine::Button> paletteButton;
  engine::Ref<engine::TextLabel> keyStatus;

  void update() override;

  void Open();
  void Close();
  void NextControl();
  /// Percent, as the sliders give them.
  void SetVolume(float percent);
  void SetLeftSensitivity(float percent);
  void SetRightSensitivity(float percent);
  void ToggleInvert();
  void ToggleBoomStick();
  void NextTextSize();
  void TogglePalette();
  void OpenKeys();
  void CloseKeys();
  /// Waits for a key for the action called `action` (see KeyBindings).
  void CaptureKey(const std::string& action);
  void ResetKeys();

 private:
  GameSettings& settings();
  /// Applies `change` to a copy of the current settings and makes that copy the settings.
  template <class Change>
  void edit(Change&& change);
  void refresh();
  void refreshKeys(const GameSettings& settings);
  void refreshKeyButtons(engine::SceneObject& object, const GameSettings& settings);

  std::uint32_t shownRevision_ = 0;
  int shownControl_ = -1;
  bool shown_ = false;
};

}  // namespace game
