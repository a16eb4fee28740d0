#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Operation.h"

namespace engine {

class Component;

/// A number of a component that scene data sets within a range and animation clips can
/// drive (an emitter's rate, a particle's size).
struct AnimatableNumber {
  const char* name;
  float min;
  float max;
  std::function<float&(Component&)> access;
};

/// `value` as scene data would write it, without trailing zeros ("2.5", "10").
std::string shortNumberText(float value);
inline std::string shortNumberText(int value) {
  return std::to_string(value);
}

/// Reads a number between `min` and `max` into `out`; anything else is an error in `c`
/// and leaves `out` as it was.
template <class N>
requires std::is_arithmetic_v<N>
void readInRange(const nlohmann::json& j, N& out, N min, N max, ReadContext& c) {
  N value = out;
  const std::size_t before = c.errorCount();
  FieldReader<N>::read(j, value, c);
  if (c.errorCount() != before) return;
  if (value < min || value > max) {
    c.error("expected " + FieldReader<N>::typeName() + " from " + shortNumberText(min) + " to " +
            shortNumberText(max) + ", found " + shortNumberText(value));
    return;
  }
  out = value;
}

/// Everything the engine knows about a component class: its name, its execution order
/// (lower runs first among objects), its base class and its published operations. Built
/// once, next to the class, with ComponentType::define<T>(name).
class ComponentType {
 public:
  template <class T>
  class Builder;

  template <class T>
  static Builder<T> define(std::string name);

  const std::string& name() const { return name_; }
  int executionOrder() const { return executionOrder_; }
  const ComponentType* base() const { return base_; }
  /// True if this is `other` or derives from it.
  bool isA(const ComponentType& other) const;

  /// This class's own fields (see fieldTables() for the inherited ones).
  const FieldTable& fields() const { return fields_; }
  /// The field named `name` of this class or a base class, or nullptr.
  const Field* findField(std::string_view name) const;
  /// Every field name, base classes first, comma-separated, for messages.
  std::string fieldNames() const;

  /// The animatable number named `name` of this class or a base class, or nullptr.
  const AnimatableNumber* findNumber(std::string_view name) const;

  /// The operation named `name` of this class or a base class, or nullptr.
  const Operation* findOperation(std::string_view name) const;
  const std::vector<Operation>& operations() const { return operations_; }
  /// Every operation name, base classes' last, comma-separated ("none" if there are none).
  std::string operationNames() const;

  /// A new default instance, for scene data; null for abstract types.
  std::unique_ptr<Component> create() const;
  /// False for abstract types, which scene data cannot create.
  bool creatable() const { return static_cast<bool>(factory_); }

 private:
  std::string name_;
  int executionOrder_ = 0;
  const ComponentType* base_ = nullptr;
  std::vector<Operation> operations_;
  std::vector<AnimatableNumber> numbers_;
  FieldTable fields_;
  std::function<std::unique_ptr<Component>()> factory_;
};

template <class T>
class ComponentType::Builder {
 public:
  explicit Builder(std::string name) { type_.name_ = std::move(name); }

  /// Lower orders wake and update first; equal orders keep creation order.
  Builder& executionOrder(int order) {
    type_.executionOrder_ = order;
    return *this;
  }
  /// Inherit the base class's operations and execution order.
  Builder& base(const ComponentType& baseType) {
    type_.base_ = &baseType;
    type_.executionOrder_ = baseType.executionOrder();
    return *this;
  }
  /// A member that scene data sets directly. `C` is T or one of its bases.
  template <class M, class C>
  requires std::is_base_of_v<C, T> Builder& field(std::string_view name, M C::*member) {
    type_.fields_.add(makeField<M>(name, [member](void* owner) -> M& {
      return static_cast<T&>(*static_cast<Component*>(owner)).*member;
    }));
    return *this;
  }
  /// A number that scene data sets directly, within [min, max].
  template <class N, class C>
  requires std::is_base_of_v<C, T> && std::is_arithmetic_v<N> Builder& field(std::string_view name,
                                                                             N C::*member, N min,
                                                                             N max) {
    type_.fields_.add(
        Field(name, FieldReader<N>::typeName(),
              [member, min, max](void* owner, const nlohmann::json& value, ReadContext& c) {
                N scratch{};
                N& out = owner ? static_cast<T&>(*static_cast<Component*>(owner)).*member : scratch;
                readInRange(value, out, min, max, c);
              }));
    return *this;
  }
  /// As a ranged field, and clips can animate it too (kept in range).
  template <class C>
  requires std::is_base_of_v<C, T> Builder& number(std::string_view name, float C::*member,
                                                   float min, float max) {
    field(name, member, min, max);
    type_.numbers_.push_back({internName(name), min, max, [member](Component& owner) -> float& {
                                return static_cast<T&>(owner).*member;
                              }});
    return *this;
  }
  /// A value that scene data sets through a setter (which may clamp or notify).
  template <class V, class C>
  requires std::is_base_of_v<C, T> Builder& property(std::string_view name, void (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    type_.fields_.add(Field(name, FieldReader<Value>::typeName(),
                            [setter](void* owner, const nlohmann::json& value, ReadContext& c) {
                              Value scratch{};
                              const std::size_t before = c.errorCount();
                              FieldReader<Value>::read(value, scratch, c);
                              if (owner && c.errorCount() == before) {
                                T& target = static_cast<T&>(*static_cast<Component*>(owner));
                                (target.*setter)(std::move(scratch));
                              }
                            }));
    return *this;
  }
  Builder& operation(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None,
               [fn](Component& c, const Argument&) { (static_cast<T&>(c).*fn)(); });
  }
  Builder& operation(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), ArgKind::Int,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.intValue); });
  }
  Builder& operation(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), ArgKind::Float,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.floatValue); });
  }
  Builder& operation(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::Text,
               [fn](Component& c, const Argument& a) { (static_cast<T&>(c).*fn)(a.text); });
  }

  ComponentType done() {
    if constexpr (!std::is_abstract_v<T>) {
      type_.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    return std::move(type_);
  }

 private:
  Builder& add(std::string name, ArgKind kind, Operation::Call call) {
    type_.operations_.emplace_back(std::move(name), kind, std::move(call));
    return *this;
  }

  ComponentType type_;
};

template <class T>
ComponentType::Builder<T> ComponentType::define(std::string name) {
  return Builder<T>(std::move(name));
}

}  // namespace engine

/// Declares a component class's type: put it in the public part of the class and define
/// `const engine::ComponentType& Class::componentType()` in its source file.
#define ENGINE_COMPONENT_TYPE()                          \
  static const ::engine::ComponentType& componentType(); \
  const ::engine::ComponentType& type() const override { \
    return componentType();                              \
  }
