#include "engine/core/Binding.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::string describe(const Component& component) {
  return component.type().name() + " on '" + component.sceneObject().path() + "'";
}

}  // namespace

void Binding::fire(const Component& sender, std::optional<float> eventValue) const {
  // Messages are built only on failure: a dragged slider fires every frame.
  const auto fail = [&](const std::string& reason) {
    sender.engine().errorLog().error("binding of " + describe(sender) + " to '" + operation +
                                     "': " + reason);
  };
  Component* receiver = target.get();
  if (!receiver) {
    fail("the target is not set or was destroyed; set it in the scene data");
    return;
  }
  const Operation* op = receiver->type().findOperation(operation);
  if (!op) {
    fail(describe(*receiver) +
         " has no such operation; its operations are: " + receiver->type().operationNames());
    return;
  }
  const Argument* passed = nullptr;
  Argument fromEvent;
  if (argument.kind == op->argKind()) {
    passed = &argument;
  } else if (argument.kind == ArgKind::None && op->argKind() == ArgKind::Float && eventValue) {
    fromEvent = Argument::ofFloat(*eventValue);
    passed = &fromEvent;
  }
  if (!passed) {
    fail(describe(*receiver) + "." + op->name() + " takes " + argKindName(op->argKind()) +
         " but the binding gives " + argKindName(argument.kind) +
         (eventValue ? "" : " and the event carries no value") +
         "; fix the argument in the scene data");
    return;
  }
  // The call may change the sender's bindings, so nothing of this binding is touched once it
  // returns; the name given to guard lives in the operation's type.
  sender.engine().guard(*receiver, op->name().c_str(),
                        [op, receiver, passed] { op->call(*receiver, *passed); });
}

}  // namespace engine
