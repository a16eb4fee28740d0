#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector3.h"

namespace engine {

class Component;
class ComponentType;
class SceneObject;
struct ObjectPlan;

/// A content file as read: its name in messages and its document (shared with the content's
/// SourceCache and other loads, never changed).
struct SourceFile {
  std::string name;
  std::shared_ptr<const nlohmann::json> document;
};

/// The ids of one file or one prefab instance: references resolve within it.
struct Scope {
  std::map<std::string, ObjectPlan*, std::less<>> ids;
};

/// One place that sets a component's fields: its own entry, or an override of a prefab
/// instance. Later sources win.
struct FieldSource {
  const nlohmann::json* fields = nullptr;
  const SourceFile* file = nullptr;
  std::string pointer;
  const Scope* scope = nullptr;
};

struct ComponentPlan {
  const ComponentType* type = nullptr;
  std::vector<FieldSource> sources;
  Component* live = nullptr;
};

/// An object to create, with its values already checked.
struct ObjectPlan {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vector3 position;
  Vector3 eulerAngles;
  Vector3 scale = Vector3::one();
  std::string path;  // names from the root, for messages
  ObjectPlan* parent = nullptr;
  std::vector<ObjectPlan*> children;
  std::vector<ComponentPlan> components;
  SceneObject* live = nullptr;
};

/// A scene read and checked, not yet made of engine objects: safe to build off the main
/// thread and to instantiate later.
struct SceneBlueprint {
  std::string name;
  int buildIndex = -1;
  std::deque<SourceFile> files;
  std::deque<Scope> scopes;
  std::deque<ObjectPlan> objects;
  std::vector<ObjectPlan*> roots;
};

}  // namespace engine
