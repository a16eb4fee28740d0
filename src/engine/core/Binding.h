#pragma once

#include <optional>
#include <string>

#include "engine/core/Argument.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

/// One entry of a widget's event in scene data: a click or a value change calls the
/// operation `operation` published by `target`'s type, with `argument`. A binding that gives
/// no argument passes the event's value (a slider's) on to an operation taking a float.
class Binding {
 public:
  /// The component whose operation is called.
  Ref<Component> target;
  /// The operation's published name, looked up on the target's type at each fire.
  std::string operation;
  /// What the binding passes; kind None when it gives nothing.
  Argument argument;

  /// Calls the operation on behalf of `sender`, the widget whose event this is. An absent
  /// target, an unknown operation or an argument the operation does not take is logged,
  /// naming the sender, the target and what was expected; anything the operation throws is
  /// logged as coming from the target. Nothing escapes: the game goes on.
  void fire(const Component& sender, std::optional<float> eventValue) const;
};

}  // namespace engine
