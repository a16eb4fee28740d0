/*
 * Small scene operations from which mission zones build their sequences: braking, freezing or
 * swapping vehicles, blacking out, moving the camera and copying poses. The helpers keep no state;
 * they look up the player, camera and UI through the manager singletons at each call, so those
 * must exist first. Component access goes through requireComponent with a field name that serves
 * only to report a missing component.
 */
#include "missions/common/ZoneSteps.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/FollowCamera.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game::zone {

engine::SceneObject& player() {
  return *GameManager::instance->player;
}

engine::SceneObject& firstChild(engine::SceneObject& object) {
  // Depends on the order of children in the scene: reordering them changes what the zones switch
  // on and off.
  return object.child(0);
}

void hideFirstChild(engine::SceneObject& object) {
  firstChild(object).setActive(false);
}

engine::RigidBody& body(engine::SceneObject& vehicle, const char* field) {
  return engine::requireComponent<engine::RigidBody>(vehicle, field);
}

void setDrag(engine::SceneObject& vehicle, float drag, const char* field) {
  body(vehicle, field).setDrag(drag);
}

void setKinematic(engine::SceneObject& vehicle, bool kinematic, const char* field) {
  body(vehicle, field).setKinematic(kinematic);
}

void stopEngine(engine::SceneObject& vehicle, const char* field) {
  engine::requireComponent<engine::CarController>(vehicle, field).stopEngine();
}

void handOverDriving(engine::SceneObject& vehicle, const char* field) {
  // Only enables this vehicle's controller; a vehicle driven until now has to be stopped or hidden
  // by the caller.
  engine::requireComponent<engine::CarController>(vehicle, field).setEnabled(true);
}

void swapForDummy(engine::SceneObject& vehicle, engine::SceneObject& dummy) {
  // Off before on, so the two are not active together. The dummy is not moved here and appears
  // wherever it already stands.
  vehicle.setActive(false);
  dummy.setActive(true);
}

void blackOut() {
  UIManager::instance->BlackScreen();
}

void brakeAndBlackOut(engine::SceneObject& zone, engine::SceneObject& vehicle, float drag) {
  // Uses the default field name, so a missing rigid body is reported under "player" whichever
  // vehicle was passed. The drag stays in force until something sets it again.
  setDrag(vehicle, drag);
  hideFirstChild(zone);
  blackOut();
}

engine::FollowCamera& followCamera() {
  return engine::requireComponent<engine::FollowCamera>(*GameManager::instance->driveCamera,
                                                        "driveCamera");
}

void setFollowCamera(float distance, float height) {
  engine::FollowCamera& camera = followCamera();
  camera.distance = distance;
  camera.height = height;
}

engine::AnimationController& animator(engine::SceneObject& object, const char* field) {
  return engine::requireComponent<engine::AnimationController>(object, field);
}

void setAnimating(engine::SceneObject& object, bool on, const char* field) {
  // Toggles the controller component, not the object, which stays in the scene either way.
  animator(object, field).setEnabled(on);
}

void placeAt(engine::SceneObject& object, const engine::SceneObject& pose) {
  engine::Transform& t = object.transform();
  t.setPosition(pose.transform().position());
  t.setRotation(pose.transform().rotation());
}

void placeLocallyAt(engine::SceneObject& object, const engine::SceneObject& pose) {
  engine::Transform& t = object.transform();
  // Under an unrotated, unscaled parent at x = 10, a pose at world x = 5 puts the object at world
  // x = 15.
  t.setLocalPosition(pose.transform().position());
  t.setLocalRotation(pose.transform().rotation());
}

}  // namespace game::zone
