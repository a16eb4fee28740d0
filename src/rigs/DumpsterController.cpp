/*
 * Connects one slider to the four parts of a dump body. A slider change reaches UpDown, which
 * hands the part table and the name of the step to SliderEasing; that step, changer, then eases
 * the same parts at rotationSpeed.
 */
#include "rigs/DumpsterController.h"

namespace game {

const engine::ComponentType& DumpsterController::componentType() {
  using D = DumpsterController;
  static const engine::ComponentType type = engine::ComponentType::define<D>("DumpsterController")
                                                .base(engine::Script::componentType())
                                                .field("slider", &D::slider)
                                                .field("dumpster", &D::dumpster)
                                                .field("lid", &D::lid)
                                                .field("object1", &D::object1)
                                                .field("object2", &D::object2)
                                                .field("rotationSpeed", &D::rotationSpeed)
                                                .operation("UpDown", &D::UpDown)
                                                .operation("changer", &D::changer)
                                                .done();
  return type;
}

const std::array<DumpsterController::Easing::Part, 4>& DumpsterController::parts() {
  using D = DumpsterController;
  // Rows hold pointers to members, not to objects, so one table built on the first call serves
  // every instance, and the rig passed along decides whose parts move.
  static const std::array<Easing::Part, 4> table{{
      {&D::dumpster, &D::dumpsterRotation, -1.0f},
      {&D::lid, &D::lidRotation, 2.7f},
      {&D::object1, &D::object1Rotation, -2.473f},
      {&D::object2, &D::object2Rotation, 1.0f},
  }};
  return table;
}

void DumpsterController::onEnable() {
  // The slider is dereferenced here, so it has to be set before the rig is enabled.
  Easing::listen(*this, *slider, [](DumpsterController& rig, float value) { rig.UpDown(value); });
}

void DumpsterController::UpDown(float value) {
  // The string has to stay the same as the operation name registered in componentType.
  Easing::retarget(*this, parts(), value, "changer");
}

void DumpsterController::changer() {
  Easing::ease(*this, parts(), rotationSpeed);
}

bool DumpsterController::controlsShown() const {
  return shownToWork(slider);
}

engine::SceneObject* DumpsterController::tool() const {
  return dumpster.get();
}

}  // namespace game
