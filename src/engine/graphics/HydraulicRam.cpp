#include "engine/graphics/HydraulicRam.h"

#include "engine/core/Quaternion.h"
#include "engine/graphics/MeshRenderer.h"

namespace engine {

namespace {

/// Lays `object`'s renderer along its Z axis from its pin to `length` ahead.
void stretch(SceneObject& object, float length) {
  auto* renderer = object.getComponent<MeshRenderer>();
  if (!renderer) return;
  Vector3 size = renderer->size();
  Vector3 center = renderer->center();
  size.z = length;
  center.z = length / 2;
  renderer->setSize(size);
  renderer->setCenter(center);
}

}  // namespace

const ComponentType& HydraulicRam::componentType() {
  static const ComponentType type = ComponentType::define<HydraulicRam>("HydraulicRam")
                                        .base(Component::componentType())
                                        .field("end", &HydraulicRam::end)
                                        .field("rod", &HydraulicRam::rod)
                                        .field("cylinderShare", &HydraulicRam::cylinderShare)
                                        .field("rodShare", &HydraulicRam::rodShare)
                                        .done();
  return type;
}

void HydraulicRam::pose() {
  SceneObject* target = end.get();
  SceneObject* rodObject = rod.get();
  if (!target || !rodObject) return;
  Transform& cylinder = transform();
  // Aimed in the parent's frame, level there: a ram between two joints that turn about
  // the parent's X axis keeps its pins across the machine.
  const Vector3 from = cylinder.localPosition();
  const Transform* parent = cylinder.parent();
  const Vector3 to = parent ? parent->inverseTransformPoint(target->transform().position())
                            : target->transform().position();
  const Vector3 along = to - from;
  const float distance = along.length();
  if (distance <= 0) return;
  cylinder.setLocalRotation(Quaternion::lookAlong(along));
  Transform& rodTransform = rodObject->transform();
  rodTransform.setLocalPosition({0, 0, distance});
  rodTransform.setLocalRotation(Quaternion::euler(0, 180, 0));
  stretch(sceneObject(), distance * cylinderShare);
  stretch(*rodObject, distance * rodShare);
}

}  // namespace engine
