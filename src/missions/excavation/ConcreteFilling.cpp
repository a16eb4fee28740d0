/*
 * Runs a three-stage pour as timed routines that hand over to one another. A "Player" entry starts
 * arrive, which ends by showing the move button; each accepted press of Move plays a stage and
 * starts Effects, which clears the finished stage's flag. When Effects leaves all three flags
 * clear it starts WinLevel, which completes the level. pouring_ spans a press and its Effects run,
 * so a second pour cannot overlap the first.
 */
#include "missions/excavation/ConcreteFilling.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/Collider.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kArrivalDrag = 5.0f;
constexpr double kBrakeSeconds = 1.5;
constexpr double kBlackOutSeconds = 1.0;
constexpr double kSwapSeconds = 1.0;

constexpr double kPourStartSeconds = 3.0;
constexpr double kTruckEffectSeconds = 6.0;
constexpr double kSliderAfterEffectSeconds = 1.5;

constexpr double kFrameSwapSeconds = 2.5;
constexpr double kCompleteSeconds = 5.0;

using C = ConcreteFilling;

}  // namespace

const engine::ComponentType& ConcreteFilling::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("ConcreteFilling")
                                                .base(engine::Script::componentType())
                                                .field("dummyTruck", &C::dummyTruck)
                                                .field("moveBtn", &C::moveBtn)
                                                .field("firstCame", &C::firstCame)
                                                .field("StartCam", &C::StartCam)
                                                .field("Second", &C::Second)
                                                .field("threeCam", &C::threeCam)
                                                .field("pailer", &C::pailer)
                                                .field("pailer1", &C::pailer1)
                                                .field("pailer2", &C::pailer2)
                                                .field("woodpailer", &C::woodpailer)
                                                .field("woodpailer1", &C::woodpailer1)
                                                .field("fillSlider", &C::fillSlider)
                                                .field("first", &C::first)
                                                .field("second", &C::second)
                                                .field("third", &C::third)
                                                .operation("Move", &C::Move)
                                                .done();
  return type;
}

void ConcreteFilling::onTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().compareTag("Player")) return;
  startRoutine(arrive());
}

// The button appears 1.5 + 1.0 + 1.0 = 3.5 s after entry, by which time the dummy that Move
// animates has taken the vehicle's place.
engine::Routine ConcreteFilling::arrive() {
  zone::setDrag(zone::player(), kArrivalDrag);
  co_await engine::wait(kBrakeSeconds);

  zone::hideFirstChild(sceneObject());
  zone::blackOut();
  co_await engine::wait(kBlackOutSeconds);

  zone::swapForDummy(zone::player(), *dummyTruck);
  co_await engine::wait(kSwapSeconds);

  StartCam->setActive(true);
  GameManager::instance->driveCamera->setActive(false);
  UIManager::instance->playBtn->setActive(false);
  moveBtn->setActive(true);
}

void ConcreteFilling::Move() {
  if (pouring_) return;
  pouring_ = true;
  // The order of these tests matters: during the second pour `second` and `third` are both true,
  // and `second` has to win here and in Effects.
  if (first) {
    playStage("first", *pailer, "pailer", *firstCame);
  } else if (second) {
    playStage("second", *pailer1, "pailer1", *Second);
    firstCame->setActive(false);
    // Set ahead of time: Effects clears `first` and `second` after this pour, so `third` must
    // already stand. Otherwise all flags would be clear after two pours and WinLevel would start a
    // stage early.
    third = true;
  } else if (third) {
    playStage("third", *pailer2, "pailer2", *threeCam);
    Second->setActive(false);
  }
  startRoutine(Effects());
}

void ConcreteFilling::onDisable() {
  pouring_ = false;
}

void ConcreteFilling::playStage(const char* trigger, engine::SceneObject& stageObject,
                                const char* field, engine::SceneObject& camera) {
  zone::animator(zone::firstChild(*dummyTruck), "dummyTruck").setTrigger(trigger);
  zone::setAnimating(stageObject, true, field);
  camera.setActive(true);
}

engine::SceneObject& ConcreteFilling::truckEffect() {
  return zone::firstChild(zone::firstChild(zone::firstChild(*dummyTruck)));
}

// One pour lasts 3.0 + 6.0 + 1.5 = 10.5 s. `first` and `second` change only after the last wait,
// so a run cut short leaves its stage to be played again.
engine::Routine ConcreteFilling::Effects() {
  co_await engine::wait(kPourStartSeconds);

  fillSlider->setActive(true);
  truckEffect().setActive(true);
  co_await engine::wait(kTruckEffectSeconds);

  truckEffect().setActive(false);
  co_await engine::wait(kSliderAfterEffectSeconds);

  fillSlider->setActive(false);
  pouring_ = false;
  if (first) {
    first = false;
    second = true;
    moveBtn->setActive(true);
  } else if (second) {
    first = false;
    second = false;
    moveBtn->setActive(true);
  } else if (third) {
    third = false;
  }
  // From the starting flags, the runs leave (first, second, third) as 0,1,0, then 0,0,1, then
  // 0,0,0; only the last passes this test.
  if (!first && !second && !third) startRoutine(WinLevel());
}

engine::Routine ConcreteFilling::WinLevel() {
  // Hidden before the wait, because a press with all flags clear would still run Effects and start
  // this routine again.
  moveBtn->setActive(false);
  co_await engine::wait(kFrameSwapSeconds);

  woodpailer->setActive(false);
  woodpailer1->setActive(true);
  co_await engine::wait(kCompleteSeconds);

  UIManager::instance->CompleteLevel();
}

}  // namespace game
