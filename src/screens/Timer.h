#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Counts the level's time limit down on screen, red in the last 20 seconds, and fails the
/// level once the time is out; it stops once the level is won or failed.
class Timer : public engine::Script {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Time left, seconds; the level's limit from the first start on.
  float timeValue = 240.0f;
  engine::Ref<engine::TextLabel> timerText;

  void start() override;
  void update() override;

  /// Shows `timeToDisplay` seconds as minutes and seconds ("04:00"); negatives as 00:00.
  void DisplayTime(float timeToDisplay);

 private:
  engine::Routine _Timer();

  char display_[48] = {};  // reused every frame
};

}  // namespace game
