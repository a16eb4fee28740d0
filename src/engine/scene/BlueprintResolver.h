#pragma once

#include "engine/core/ReadContext.h"

namespace engine {

class ComponentRegistry;
struct ObjectPlan;
struct Scope;

/// Resolves scene data references against a blueprint: "@id" (an object of the scope),
/// "@id/child/path" (by child names), and "#Type" to pick a component. A component field
/// given just "@id" takes the object's one component of the field's type. Checking runs
/// before any object exists; instantiating returns the live objects made from the plans.
/// Child paths are checked below `self`, the object whose fields are read.
class BlueprintResolver : public ReferenceResolver {
 public:
  BlueprintResolver(const ComponentRegistry& registry, const Scope& scope, const ObjectPlan& self,
                    bool live)
      : registry_(registry), scope_(scope), self_(self), live_(live) {}

  std::optional<ResolvedReference> resolve(std::string_view text, const ComponentType* expected,
                                           ReadContext& context) override;
  bool checkChildPath(std::string_view path, ReadContext& context) override;

 private:
  const ObjectPlan* findObject(std::string_view path, ReadContext& context) const;
  /// The plan `path` names below `from`, by child names; failures go to `context`.
  static const ObjectPlan* findBelow(const ObjectPlan& from, std::string_view path,
                                     ReadContext& context);

  const ComponentRegistry& registry_;
  const Scope& scope_;
  const ObjectPlan& self_;
  bool live_;
};

}  // namespace engine
