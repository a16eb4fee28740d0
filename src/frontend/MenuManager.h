#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace game {

/// The main menu: the one background music of the process, the menu banners, the
/// control-scheme buttons (remembered under "control"), the sound slider, links, and Play,
/// which moves on to the mode selection behind a short cover carrying an interstitial.
class MenuManager : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Background music player; inactive in the scene.
  engine::Ref<engine::SceneObject> bgMusic;
  /// The scheme buttons: child 0 shows while the scheme is selected, child 1 while not.
  engine::Ref<engine::SceneObject> arroBtn;
  engine::Ref<engine::SceneObject> steeringBtn;
  engine::Ref<engine::SceneObject> gyroBtn;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> mainMenu;
  engine::Ref<engine::SceneObject> modeSelect;

  void start() override;
  void update() override;

  void Play();
  void ArrowsControl();
  void SteeringControl();
  void GyroControl();
  /// Sets the global volume to the sound slider's value (0..1), which its binding passes.
  void SoundSettings(float soundSlider);
  void LinkGame(const std::string& linkUrl);

 private:
  void UpdateControlls();
  void choose(int scheme);
  engine::Routine Playyy();

  int shownControl_ = 0;  // the stored choice the buttons show
};

}  // namespace game
