/*
 * Follows a reference's text through the blueprint's plans: resolve splits off the type,
 * findObject looks up the leading id in the scope, and findBelow walks child names from there.
 * checkChildPath uses the same walk but starts at self_. Plans are only read; a failure is
 * reported to the context and comes back as nullptr, nullopt or false. The checks are the same in
 * both modes: live_ only decides whether the live pointer is handed out.
 */
#include "engine/scene/BlueprintResolver.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBlueprint.h"

namespace engine {

const ObjectPlan* BlueprintResolver::findObject(std::string_view path, ReadContext& context) const {
  // "crane/arm/hook" gives the id "crane" and leaves "arm/hook" for findBelow; without a slash the
  // whole text is the id.
  const auto slash = path.find('/');
  const std::string_view id = path.substr(0, slash);
  const auto found = scope_.ids.find(id);
  if (found == scope_.ids.end()) {
    context.error("no object has the id '" + std::string(id) +
                  "' here (ids are per file; a prefab's ids are its own)");
    return nullptr;
  }
  return findBelow(*found->second, slash == std::string_view::npos ? "" : path.substr(slash + 1),
                   context);
}

bool BlueprintResolver::checkChildPath(std::string_view path, ReadContext& context) {
  return findBelow(self_, path, context) != nullptr;
}

const ObjectPlan* BlueprintResolver::findBelow(const ObjectPlan& from, std::string_view path,
                                               ReadContext& context) {
  const ObjectPlan* plan = &from;
  std::string_view rest = path;
  // An empty path names `from` itself, and a trailing slash changes nothing: "arm/" leaves an
  // empty rest once "arm" is found.
  while (!rest.empty()) {
    const auto next = rest.find('/');
    const std::string_view name = rest.substr(0, next);
    const ObjectPlan* child = nullptr;
    int matches = 0;
    // Runs through all children even after a match, since a second one of the same name makes the
    // path ambiguous.
    for (const ObjectPlan* c : plan->children) {
      if (c->name == name) {
        child = c;
        ++matches;
      }
    }
    if (matches != 1) {
      context.error("'" + plan->path + "' has " +
                    (matches == 0 ? "no child" : std::to_string(matches) + " children") +
                    " called '" + std::string(name) + "'" +
                    (matches > 1 ? "; the reference is ambiguous" : ""));
      return nullptr;
    }
    plan = child;
    rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
  }
  return plan;
}

std::optional<ResolvedReference> BlueprintResolver::resolve(std::string_view text,
                                                            const ComponentType* expected,
                                                            ReadContext& context) {
  // Needs a non-empty text. "@crane/arm#Motor" becomes the path "crane/arm" and the type name
  // "Motor".
  text.remove_prefix(1);  // '@'
  const auto hash = text.find('#');
  const std::string_view path = text.substr(0, hash);
  const std::string_view typeName =
      hash == std::string_view::npos ? std::string_view() : text.substr(hash + 1);
  const ObjectPlan* plan = findObject(path, context);
  if (!plan) return std::nullopt;
  if (!expected) {
    if (!typeName.empty()) {
      context.error("this field holds a scene object; drop '#" + std::string(typeName) + "'");
      return std::nullopt;
    }
    // When only checking, success is a result holding nullptr, which differs from the nullopt of a
    // failure.
    return ResolvedReference{live_ ? plan->live : nullptr, nullptr};
  }
  const ComponentType* wanted = expected;
  if (!typeName.empty()) {
    wanted = registry_.find(typeName);
    if (!wanted) {
      context.error("unknown component type '" + std::string(typeName) + "'");
      return std::nullopt;
    }
    if (!wanted->isA(*expected)) {
      context.error(wanted->name() + " is not a " + expected->name());
      return std::nullopt;
    }
  }
  const ComponentPlan* match = nullptr;
  int matches = 0;
  for (const ComponentPlan& c : plan->components) {
    // Derived types count too, so two components of different types can both match and make the
    // reference ambiguous.
    if (c.type->isA(*wanted)) {
      match = &c;
      ++matches;
    }
  }
  if (matches != 1) {
    const bool anyType = wanted == &Component::componentType();
    std::string what = matches == 0 ? "no" : std::to_string(matches);
    what += anyType ? " component" : " " + wanted->name() + " component";
    if (matches > 1) {
      what += "s; the reference is ambiguous";
      if (typeName.empty()) what += " (name the type with \"@id#Type\")";
    }
    context.error("'" + plan->path + "' has " + what);
    return std::nullopt;
  }
  return ResolvedReference{live_ ? static_cast<Object*>(match->live) : nullptr, match->type};
}

}  // namespace engine
