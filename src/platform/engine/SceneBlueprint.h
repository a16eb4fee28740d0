#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector3.h"

namespace engine {

class Component;
class ComponentType;
class SceneObject;
struct ObjectSpec;

/// A content file as read: its name in messages and its document.
struct SourceFile {
  std::string name;
  nlohmann::json document;
};

/// The ids of one file or one prefab instance: references resolve within it.
struct Scope {
  std::map<std::string, ObjectSpec*, std::less<>> ids;
};

/// One place that sets a component's fields: its own entry, or an override of a prefab
/// instance. Later sources win.
struct FieldSource {
  const nlohmann::json* fields = nullptr;
  const SourceFile* file = nullptr;
  std::string pointer;
  const Scope* scope = nullptr;
};

struct ComponentSpec {
  const ComponentType* type = nullptr;
  std::vector<FieldSource> sources;
  Component* live = nullptr;
};

/// An object to create, with its values already checked.
struct ObjectSpec {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vector3 position;
  Vector3 eulerAngles;
  Vector3 scale = Vector3::one();
  std::string path;  // names from the root, for messages
  ObjectSpec* parent = nullptr;
  std::vector<ObjectSpec*> children;
  std::vector<ComponentSpec> components;
  SceneObject* live = nullptr;
};

/// A scene read and checked, not yet made of engine objects: safe to build off the main
/// thread and to instantiate later.
struct SceneBlueprint {
  std::string name;
  int buildIndex = -1;
  std::deque<SourceFile> files;
  std::deque<Scope> scopes;
  std::deque<ObjectSpec> objects;
  std::vector<ObjectSpec*> roots;
};

}  // namespace engine
