/*
 * Keeps the types in a plain list, in the order added, and searches it by name.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/ComponentType.h"

namespace engine {

bool ComponentRegistry::add(const ComponentType& type) {
  // The same type is recognised by its address. Only pointers are stored, so each type must
  // outlive the registry and its copies.
  if (const ComponentType* existing = find(type.name())) return existing == &type;
  types_.push_back(&type);
  return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (const ComponentType* type : types_) {
    if (type->name() == name) return type;
  }
  return nullptr;
}

std::string ComponentRegistry::names() const {
  std::string text;
  for (const ComponentType* type : types_) {
    text += text.empty() ? "" : ", ";
    text += type->name();
  }
  return text;
}

}  // namespace engine
