#pragma once

#include "engine/core/SceneObject.h"

namespace engine {
class AnimationController;
class RigidBody;
class FollowCamera;
}  // namespace engine

namespace game::zone {

// The steps that mission zones share. Each names the scene field it acts through, so a
// missing component is reported under that field (a MissingReference, logged by the frame
// loop like any other scene fault).

/// The player's vehicle of the level in play (`GameManager.instance.player`).
engine::SceneObject& player();

/// Child 0 of `object`, the object a zone or machine switches on while it works.
engine::SceneObject& firstChild(engine::SceneObject& object);
void hideFirstChild(engine::SceneObject& object);

engine::RigidBody& body(engine::SceneObject& vehicle, const char* field);
void setDrag(engine::SceneObject& vehicle, float drag, const char* field = "player");
void setKinematic(engine::SceneObject& vehicle, bool kinematic, const char* field = "player");
void stopEngine(engine::SceneObject& vehicle, const char* field = "player");

/// Driving passes to `vehicle`: its car controller is enabled, so the kit drives and
/// follows it from now on.
void handOverDriving(engine::SceneObject& vehicle, const char* field);
/// The vehicle leaves the scene and its motionless dummy takes its place.
void swapForDummy(engine::SceneObject& vehicle, engine::SceneObject& dummy);

/// The black overlay, shown at once and hidden 3 s later (`UIManager.BlackScreen`).
void blackOut();
/// Slows `vehicle`, hides the zone's first child and blacks out: how most zones open.
void brakeAndBlackOut(engine::SceneObject& zone, engine::SceneObject& vehicle, float drag);

/// The follow camera on `GameManager.instance.driveCamera`.
engine::FollowCamera& followCamera();
void setFollowCamera(float distance, float height);

engine::AnimationController& animator(engine::SceneObject& object, const char* field);
void setAnimating(engine::SceneObject& object, bool on, const char* field);

/// Gives `object` the world position and rotation of `pose`.
void placeAt(engine::SceneObject& object, const engine::SceneObject& pose);
/// Writes the world position and rotation of `pose` as `object`'s local ones (the same
/// thing for a root object, a shift by the parent's pose otherwise).
void placeLocallyAt(engine::SceneObject& object, const engine::SceneObject& pose);

}  // namespace game::zone
