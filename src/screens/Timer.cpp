/*
 * Counts down the level's time and reports the failure to UIManager. start loads the limit, then
 * update starts a short routine each frame until the level is decided; that routine either takes
 * off the frame's time or, at zero, fails the level one frame later.
 */
#include "screens/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {
constexpr engine::Colour kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kRedBelow = 20.0f;
}  // namespace

const engine::ComponentType& Timer::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<Timer>("Timer")
                                                .base(engine::Script::componentType())
                                                .field("timeValue", &Timer::timeValue)
                                                .field("timerText", &Timer::timerText)
                                                .operation("DisplayTime", &Timer::DisplayTime)
                                                .done();
  return type;
}

void Timer::start() {
  // With no selected record the value already in the field stays as the limit.
  if (const LevelInfos* record = GameManager::instance->selectedRecord())
    timeValue = record->timeInSeconds;
}

void Timer::update() {
  // The clock stops once the level is decided: a won level never times out.
  const UIManager* screens = UIManager::instance.get();
  if (screens && (screens->isWon || screens->isFailed)) return;
  startRoutine(_Timer());
}

engine::Routine Timer::_Timer() {
  // At exactly 20 the text is already red, and nothing here turns it back.
  if (!(timeValue > kRedBelow)) timerText->setColour(kRed);
  if (timeValue > 0.0f) {
    timeValue -= static_cast<float>(engine().time().deltaTime());
    DisplayTime(timeValue);
    co_return;
  }
  // update may start further runs during this wait, so LevelFailed can be called more than once
  // and has to bear it.
  co_await engine::nextFrame();
  UIManager::instance->LevelFailed();
  timeValue = 0.0f;
  DisplayTime(0.0f);
}

void Timer::DisplayTime(float timeToDisplay) {
  const double value = timeToDisplay < 0.0f ? 0.0 : static_cast<double>(timeToDisplay);
  const double minutes = std::floor(value / 60.0);
  // Floored because the format would round: 59.7 would print as 60. 125.9 gives 2 and 5, shown as
  // 02:05.
  const double seconds = std::floor(std::fmod(value, 60.0));
  std::snprintf(display_, sizeof display_, "%02.0f:%02.0f", minutes, seconds);
  timerText->setText(display_);
}

}  // namespace game
