#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentType;

/// The component types scene data may name, by name. Each layer adds its own types once
/// at start-up (see engine/EngineComponents.h); loads only read it, from any thread.
class ComponentRegistry {
 public:
  /// Adds `type`; adding the same type twice is harmless, another type of the same name
  /// is refused and returns false.
  bool add(const ComponentType& type);
  /// The type called `name`, or nullptr.
  const ComponentType* find(std::string_view name) const;
  /// Every registered name, comma-separated, for messages.
  std::string names() const;

 private:
  std::vector<const ComponentType*> types_;
};

}  // namespace engine
