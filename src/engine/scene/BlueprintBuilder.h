#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"
#include "engine/scene/SceneBlueprint.h"

namespace engine {

class Content;
class ReadContext;

/// First pass of a load: reads a scene file and the prefabs it instantiates into a
/// blueprint of objects, ids and component entries, collecting every error. Component
/// fields are only located here; they are read once every object is known.
///
/// An object: {"id", "name", "tag", "active", "transform": {"position", "rotation" (Euler
/// degrees), "scale"}, "components": [{"type": "T", field: value...}], "children": [...]}.
/// A prefab instance: {"prefab": "name", "id", "name", "tag", "active", "transform",
/// "components", "children", "overrides": {"child/path": {"name", "tag", "active",
/// "transform", "components": {"T": {field: value...}}}}}; "" names the instance's root.
class BlueprintBuilder {
 public:
  static constexpr int kMaxPrefabDepth = 16;

  BlueprintBuilder(const Content& content, SceneBlueprint& blueprint, Errors& errors)
      : content_(content), blueprint_(blueprint), errors_(errors) {}

  /// Reads the scene at `buildIndex` of the content's build list.
  void build(int buildIndex);
  /// Reads a scene document already parsed (tools, fuzzing); prefabs come from the content.
  void build(std::string sceneName, SourceFile scene);

 private:
  struct Place {
    const SourceFile* file;
    std::string pointer;
  };

  void buildScene(const SourceFile& file);
  const SourceFile* readFile(const std::string& name);
  void buildList(const nlohmann::json& list, ObjectPlan* parent, const Place& at, Scope& scope,
                 int depth);
  ObjectPlan* buildObject(const nlohmann::json& j, ObjectPlan* parent, const Place& at,
                          Scope& scope, int depth);
  ObjectPlan* buildPrefabInstance(const nlohmann::json& j, ObjectPlan* parent, const Place& at,
                                  Scope& written, int depth);
  ObjectPlan& newObject(ObjectPlan* parent);
  void registerId(const nlohmann::json& j, ObjectPlan& plan, const Place& at, Scope& scope);
  void readValues(const nlohmann::json& j, ObjectPlan& plan, const Place& at);
  void readComponents(const nlohmann::json& list, ObjectPlan& plan, const Place& at,
                      const Scope& scope);
  void applyOverrides(const nlohmann::json& overrides, ObjectPlan& root, const Place& at,
                      const Scope& scope);
  void overrideComponents(const nlohmann::json& byType, ObjectPlan& target, const Place& at,
                          const Scope& scope);
  bool checkKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                 const Place& at, std::string_view objectPath, std::string_view what);
  void error(const Place& at, std::string_view objectPath, std::string_view message);
  static void renamePaths(ObjectPlan& plan);

  const Content& content_;
  SceneBlueprint& blueprint_;
  Errors& errors_;
  std::vector<std::string> prefabStack_;  // prefabs being expanded, to catch cycles
};

}  // namespace engine
