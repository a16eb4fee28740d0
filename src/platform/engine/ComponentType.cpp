/*
 * Answers type queries by following base_ from the type itself up to the root, whose base_ is
 * null.
 */
#include "platform/engine/ComponentType.h"

#include "platform/engine/Component.h"

namespace engine {

bool ComponentType::isA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return false;
}

const Operation* ComponentType::findOperation(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    // Derived types are searched first, so their operation hides a base's of the same name.
    for (const Operation& op : t->operations_) {
      if (op.name() == name) return &op;
    }
  }
  return nullptr;
}

std::unique_ptr<Component> ComponentType::create() const {
  return factory_ ? factory_() : nullptr;
}

}  // namespace engine
