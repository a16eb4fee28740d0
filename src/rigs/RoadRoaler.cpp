/*
 * Turns two slider values into the poses of two groups of three parts. A slider's listener calls
 * UpDown or buketUpDown, which stores new target angles and starts a repeated step; that step,
 * changer or buketchanger, then eases the parts towards the stored targets. SliderEasing does the
 * work for both groups, driven by the two part tables.
 */
#include "rigs/RoadRoaler.h"

namespace game {

const engine::ComponentType& RoadRoaler::componentType() {
  using R = RoadRoaler;
  static const engine::ComponentType type = engine::ComponentType::define<R>("RoadRoaler")
                                                .base(engine::Script::componentType())
                                                .field("slider", &R::slider)
                                                .field("slider1", &R::slider1)
                                                .field("Arms", &R::Arms)
                                                .field("shafit", &R::shafit)
                                                .field("holder", &R::holder)
                                                .field("buket", &R::buket)
                                                .field("shafat", &R::shafat)
                                                .field("holder2", &R::holder2)
                                                .field("rotationSpeed", &R::rotationSpeed)
                                                .operation("UpDown", &R::UpDown)
                                                .operation("buketUpDown", &R::buketUpDown)
                                                .operation("changer", &R::changer)
                                                .operation("buketchanger", &R::buketchanger)
                                                .done();
  return type;
}

const std::array<RoadRoaler::Easing::Part, 3>& RoadRoaler::armParts() {
  using R = RoadRoaler;
  // Pointers to members rather than to objects, so one table serves every rig. A slider value of
  // 10 gives X angles of -22.3 for Arms, 3.2 for shafit and -20 for holder, in degrees.
  static const std::array<Easing::Part, 3> table{{
      {&R::Arms, &R::ArmsRotation, -2.23f},
      {&R::shafit, &R::shafitRotation, 0.32f},
      {&R::holder, &R::holderRotation, -2.0f},
  }};
  return table;
}

const std::array<RoadRoaler::Easing::Part, 3>& RoadRoaler::buketParts() {
  using R = RoadRoaler;
  static const std::array<Easing::Part, 3> table{{
      {&R::buket, &R::buketRotation, 2.818f},
      {&R::shafat, &R::shaftRotation, -2.8f},
      {&R::holder2, &R::holder2Rotation, 0.24f},
  }};
  return table;
}

void RoadRoaler::onEnable() {
  Easing::listen(*this, *slider, [](RoadRoaler& rig, float value) { rig.UpDown(value); });
  Easing::listen(*this, *slider1, [](RoadRoaler& rig, float value) { rig.buketUpDown(value); });
}

void RoadRoaler::UpDown(float value) {
  // The step is started by name, so the string has to match the operation registered in
  // componentType().
  Easing::retarget(*this, armParts(), value, "changer");
}

void RoadRoaler::buketUpDown(float value) {
  Easing::retarget(*this, buketParts(), value, "buketchanger");
}

void RoadRoaler::changer() {
  // With rotationSpeed 10 and a frame of 0.02 s the factor is 0.2, a fifth of the way still left.
  // Reaching the target does not end the repetition; the next slider change cancels it.
  Easing::ease(*this, armParts(), rotationSpeed);
}

void RoadRoaler::buketchanger() {
  Easing::ease(*this, buketParts(), rotationSpeed);
}

bool RoadRoaler::controlsShown() const {
  return shownToWork(slider) || shownToWork(slider1);
}

engine::SceneObject* RoadRoaler::tool() const {
  // Null when buket is unset, and WorkView then leaves the follow view on.
  return buket.get();
}

}  // namespace game
