#pragma once

#include <functional>
#include <string>

#include "engine/core/Argument.h"

namespace engine {

class Component;

/// A public operation of a component class, callable by name (delayed invocation) and
/// from data bindings (button clicks, slider changes).
class Operation {
 public:
  using Call = std::function<void(Component&, const Argument&)>;

  Operation(std::string name, ArgKind kind, Call call)
      : name_(std::move(name)), kind_(kind), call_(std::move(call)) {}

  const std::string& name() const { return name_; }
  ArgKind argKind() const { return kind_; }
  /// Calls the operation; `argument.kind` must equal argKind().
  void call(Component& target, const Argument& argument) const { call_(target, argument); }

 private:
  std::string name_;
  ArgKind kind_;
  Call call_;
};

}  // namespace engine
