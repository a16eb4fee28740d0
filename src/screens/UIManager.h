#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "state/LevelScreens.h"

namespace game {

/// The in-level screens of the game scene (pause, failure, victory, complete, loading, the
/// black fade, the level number) and the slider and button prompts that carry the player
/// through machine operations. Wakes before GameManager, which switches its objects through
/// LevelScreens.
class UIManager : public LevelScreens {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The live screens of the game scene; absent once its scene is unloaded.
  static inline engine::Ref<UIManager> instance =
      engine::Ref<UIManager>::named("UIManager.instance");

  engine::Ref<engine::SceneObject> completePanel;
  /// The driving controls; hidden in cut-scenes, pause and victory.
  engine::Ref<engine::SceneObject> driveCanvas;
  engine::Ref<engine::SceneObject> joyStick;
  engine::Ref<engine::SceneObject> joyStickfirst;
  engine::Ref<engine::SceneObject> doneButton;
  engine::Ref<engine::SceneObject> Joystick02;
  engine::Ref<engine::SceneObject> Joystick01;
  engine::Ref<engine::SceneObject> blackscreen;
  engine::Ref<engine::SceneObject> upscreen;
  engine::Ref<engine::SceneObject> downscreen;
  engine::Ref<engine::SceneObject> cutseen2;
  engine::Ref<engine::SceneObject> playBtn;
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::SceneObject> arrowSecond;
  engine::Ref<engine::SceneObject> joystickleft;
  engine::Ref<engine::SceneObject> joystickright;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> levelFaild;
  /// In-level loading screen; its loader loads the game scene when it is shown.
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> unLoadSlider;
  engine::Ref<engine::Slider> unLoadSlider1;
  engine::Ref<engine::SceneObject> sliderAnimation;
  engine::Ref<engine::SceneObject> completeAnimation;
  engine::Ref<engine::SceneObject> unLoadDumper;
  engine::Ref<engine::SceneObject> unLoadDumper1;
  engine::Ref<engine::SceneObject> concreatEnable;
  engine::Ref<engine::SceneObject> victoryPanel;
  engine::Ref<engine::SceneObject> TraficJam;
  engine::Ref<engine::Slider> earthMoverUP;
  engine::Ref<engine::Slider> earthMoverUP1;
  engine::Ref<engine::Slider> buketDown;
  engine::Ref<engine::Slider> buketDown1;
  engine::Ref<engine::Slider> RightSlider;
  engine::Ref<engine::Slider> LeftSlider;
  engine::Ref<engine::Slider> RightSlider1;
  engine::Ref<engine::Slider> LeftSlider1;
  engine::Ref<engine::Slider> RightSlider2;
  engine::Ref<engine::SceneObject> gassInput;
  engine::Ref<engine::Slider> concreateFall;
  engine::Ref<engine::SceneObject> FTCamer;
  engine::Ref<engine::SceneObject> ftCamBack;
  engine::Ref<engine::SceneObject> SFCamera;
  engine::Ref<engine::SceneObject> SFBCamera;
  engine::Ref<engine::SceneObject> TFCamera;
  engine::Ref<engine::SceneObject> CamerEnd;
  engine::Ref<engine::SceneObject> Dust;
  engine::Ref<engine::SceneObject> Dust1;
  engine::Ref<engine::SceneObject> dustDummy;
  engine::Ref<engine::SceneObject> secondBuildsor;
  engine::Ref<engine::SceneObject> secondColider;
  engine::Ref<engine::SceneObject> secondTrigger;
  engine::Ref<engine::TextLabel> levelText;
  /// Set by the first CompleteLevel; the level completes once per scene.
  bool isWon = false;
  /// Set by the first LevelFailed; a failed level cannot be won, nor a won one fail.
  bool isFailed = false;

  void awake() override;
  void start() override;

  // What the level set-up switches.
  void showDriveControls(bool shown) override;
  void showSecondArrow() override;
  void hideOpeningShot() override;
  void hideTrafficJam() override;
  void showPlayButton() override;

  // Screens.
  void CompleteLevel();
  void BlackScreen() override;
  void Pause();
  void Resume();
  void Restart();
  void LevelFailed();
  void Home();
  void Next();
  void ChangeControl();
  void LinkGame(const std::string& linkUrl);

  // Machine-operation prompts, bound to the sliders' value changes and to buttons.
  void BackSlider();
  void BackSlider1();
  void FallingConcreate();
  void AramUp();
  void AramUp1();
  void DownBukket1();
  void DownBukket2();
  void ConcreateDone();
  /// The excavator rig's joystick hint.
  void JoySetickSet();

  /// Game seconds from the level's start (this object's) to its completion; 0 until won.
  double completedAt() const { return completedAt_; }

  /// Shows the black fade for 3 s; overlapping runs each hide it 3 s after their start.
  engine::Routine ScreenBlack();

 private:
  engine::Routine Victroy();
  engine::Routine Cambak1();
  engine::Routine camBack2();
  engine::Routine FallConcrete();
  /// The first and the second arm: raiseArm on their sliders.
  engine::Routine UpAram();
  engine::Routine UpAram1();
  /// Hides the arm slider after 1 s and shows the bucket slider 1 s later.
  engine::Routine raiseArm(engine::Ref<engine::Slider> arm, engine::Ref<engine::Slider> bucket);
  engine::Routine DownBuket();
  engine::Routine secondDownBuket();
  engine::Routine DoneConcreate();
  engine::Routine setjoystick();

  /// Whether `slider` holds exactly `value`; the prompts fire only at their slider's end.
  static bool holds(const engine::Ref<engine::Slider>& slider, float value);
  void saveProgress();
  void offerInterstitialAndBanners();
  void showBanners();
  void hideBanners();
  void setVolume(float volume);
  void backOffSecondExcavator();
  void resetFollowCamera();
  void enableAnimation(const engine::Ref<engine::SceneObject>& object, const char* field);

  // Whether the driving controls were up when the game paused (empty while not paused):
  // resuming gives back what pausing took, not controls over a cut-scene or a victory.
  std::optional<bool> drivingBeforePause_;
  double startedAt_ = 0.0;
  double completedAt_ = 0.0;
};

}  // namespace game
