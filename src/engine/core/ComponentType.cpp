/*
 * Answers lookups on component types by walking from a class up its base_ chain, so a name
 * declared in a derived class hides the same name in a base. The name lists it builds are for
 * error messages, and create() makes instances through the stored factory.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {

std::string shortNumberText(float value) {
  std::string text = std::to_string(value);
  // std::to_string gives six decimals, so 2.5 goes from "2.500000" to "2.5", and 10 from
  // "10.000000" to "10." and then "10". The point stops the trim before it reaches the zero of 10.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

const AnimatableNumber* ComponentType::findNumber(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    for (const AnimatableNumber& number : t->numbers_) {
      if (name == number.name) return &number;
    }
  }
  return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    // Types are compared by address, so each class must have a single ComponentType instance.
    if (t == &other) return true;
  }
  return false;
}

const Operation* ComponentType::findOperation(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    for (const Operation& op : t->operations_) {
      if (op.name() == name) return &op;
    }
  }
  return nullptr;
}

const Field* ComponentType::findField(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_) {
    if (const Field* field = t->fields_.find(name)) return field;
  }
  return nullptr;
}

std::string ComponentType::fieldNames() const {
  // The recursion reaches the root class first, which puts inherited names ahead of this class's
  // own.
  std::string names = base_ ? base_->fieldNames() : std::string();
  for (const Field& field : fields_.fields()) {
    names += names.empty() ? "" : ", ";
    names += field.name();
  }
  return names;
}

std::string ComponentType::operationNames() const {
  std::string names;
  for (const ComponentType* t = this; t; t = t->base_) {
    for (const Operation& op : t->operations_) {
      names += names.empty() ? "" : ", ";
      names += op.name();
    }
  }
  return names.empty() ? "none" : names;
}

std::unique_ptr<Component> ComponentType::create() const {
  return factory_ ? factory_() : nullptr;
}

}  // namespace engine
