#pragma once

#include <type_traits>

#include "engine/core/HandleTable.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Object.h"

namespace engine {

/// Names the target type in MissingReference messages; components override it through
/// their registered type name.
template <class T>
const char* refTargetName() {
  if constexpr (requires { T::componentType(); }) {
    return T::componentType().name().c_str();
  } else {
    return T::kRefTargetName;
  }
}

/// A generation-checked handle to a scene object or component. A destroyed target reads
/// as absent; using an absent Ref throws MissingReference naming the field.
///
/// The field name sticks to the Ref it was given to: assigning another Ref changes the
/// target, not the name, so a field keeps reporting under its own name.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& target) : id_(target.handleId()) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : id_(target ? target->handleId() : HandleId{}) {}  // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.handleId()) {}  // NOLINT
  Ref(const Ref& other) : id_(other.id_), field_(other.field_) {}
  Ref& operator=(const Ref& other) {
    id_ = other.id_;
    if (!field_) field_ = other.field_;
    return *this;
  }

  /// A null Ref that reports as `field` when used.
  static Ref named(const char* field) {
    Ref ref;
    ref.field_ = field;
    return ref;
  }
  void setFieldName(const char* field) { field_ = field; }
  const char* fieldName() const { return field_; }

  /// The live target or nullptr.
  T* get() const noexcept { return static_cast<T*>(HandleTable::resolve(id_)); }
  /// The live target; throws MissingReference when absent.
  T& operator*() const { return require(); }
  T* operator->() const { return &require(); }
  explicit operator bool() const noexcept { return get() != nullptr; }

  void reset() { id_ = {}; }
  HandleId handleId() const { return id_; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

 private:
  T& require() const {
    T* target = get();
    if (!target) throw MissingReference(field_, refTargetName<T>());
    return *target;
  }

  HandleId id_;
  const char* field_ = nullptr;
};

}  // namespace engine
