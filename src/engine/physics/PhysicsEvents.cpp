#include "engine/physics/PhysicsEvents.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

/// The script hooks an event of one kind calls, with the names errors are logged under.
struct Hooks {
  const char* triggerName;
  void (Script::*trigger)(Collider&);
  const char* collisionName;
  void (Script::*collision)(Collision&);
};

constexpr std::array<Hooks, 3> kHooks{{
    {"onTriggerEnter", &Script::onTriggerEnter, "onCollisionEnter", &Script::onCollisionEnter},
    {"onTriggerStay", &Script::onTriggerStay, "onCollisionStay", &Script::onCollisionStay},
    {"onTriggerExit", &Script::onTriggerExit, "onCollisionExit", &Script::onCollisionExit},
}};

const Hooks& hooksOf(PhysicsEvents::Kind kind) {
  return kHooks[static_cast<std::size_t>(kind)];
}

}  // namespace

void PhysicsEvents::deliver(const std::vector<TouchingPair>& before,
                            const std::vector<TouchingPair>& now) {
  // Both lists are sorted: walk them together for exits, enters and stays.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i] < now[j])) {
      deliverPair(before[i++], Kind::Exit);
    } else if (i == before.size() || now[j] < before[i]) {
      // A pair stays in the step it enters too, so a touch of one step is heard as a stay.
      deliverPair(now[j], Kind::Enter);
      deliverPair(now[j++], Kind::Stay);
    } else {
      deliverPair(now[j++], Kind::Stay);
      ++i;
    }
  }
}

void PhysicsEvents::deliverPair(const TouchingPair& pair, Kind kind) {
  send(*pair.a, *pair.b, pair, kind);
  send(*pair.b, *pair.a, pair, kind);
}

void PhysicsEvents::send(const ColliderEntry& self, const ColliderEntry& other,
                         const TouchingPair& pair, Kind kind) {
  // A handler may have switched either side off meanwhile.
  Collider* me = self.collider;
  Collider* them = other.collider;
  if (!me || !them) return;
  if (kind != Kind::Exit && (!me->isActiveAndEnabled() || !them->isActiveAndEnabled())) return;
  SceneObject& mine = me->sceneObject();
  RigidBody* body = self.attached;
  SceneObject* bodyObject = body && &body->sceneObject() != &mine ? &body->sceneObject() : nullptr;
  RigidBody* otherBody = other.attached;
  Collision collision{
      *them,
      them->sceneObject(),
      them->sceneObject().tag(),
      otherBody,
      pair.point,
      (body ? body->velocity() : Vector3{}) - (otherBody ? otherBody->velocity() : Vector3{})};
  const Hooks& hooks = hooksOf(kind);
  for (SceneObject* target : {&mine, bodyObject}) {
    if (!target) continue;
    for (const auto& component : target->components()) {
      auto* script = component->asScript();
      if (!script || !script->hasStarted() || !script->isActiveAndEnabled()) continue;
      if (pair.trigger) {
        engine_.guard(*script, hooks.triggerName, [&] { (script->*hooks.trigger)(*them); });
      } else {
        engine_.guard(*script, hooks.collisionName, [&] { (script->*hooks.collision)(collision); });
      }
    }
  }
}

}  // namespace engine
