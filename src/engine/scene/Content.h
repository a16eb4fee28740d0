#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AssetLibrary.h"
#include "engine/core/Result.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SourceCache.h"

namespace engine {

/// The game's content folder as listed by its build.json: the scenes in build order, the
/// audio clips, and where prefabs live, plus the component types scene data may name.
/// Read-only once loaded, so background loads share it.
///
/// build.json: {"scenes": ["scenes/MainMenu.json", ...], "audioClips": {"name": seconds},
/// "models": ["excavator", ...]}, each model read from models/<name>.glb.
class Content {
 public:
  /// Reads `root`/build.json; every problem found comes back as an error.
  static Result<std::shared_ptr<const Content>> load(const std::filesystem::path& root,
                                                     ComponentRegistry registry);

  const std::filesystem::path& root() const { return root_; }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  /// The scene's name: its file name without ".json".
  const std::string& sceneName(int buildIndex) const { return scenes_.at(buildIndex).name; }
  /// Path of the scene file relative to the root, as errors show it.
  const std::string& sceneFile(int buildIndex) const { return scenes_.at(buildIndex).file; }
  /// Build index of the scene called `name`, or -1.
  int buildIndexOf(std::string_view name) const;
  /// "prefabs/<name>.json", or empty when `name` is not a plain name (letters, digits,
  /// '-', '_'), so that data cannot point outside the content folder.
  static std::string prefabFile(std::string_view name);

  const AssetLibrary& assets() const { return assets_; }
  const ComponentRegistry& registry() const { return registry_; }
  /// The scene and prefab files as parsed, shared by every load of this content.
  SourceCache& sources() const { return sources_; }

 private:
  /// Checks each model listed and keeps the names of its parts.
  void loadModels(const nlohmann::json& doc, Errors& errors);

  struct SceneEntry {
    std::string name;
    std::string file;
  };

  std::filesystem::path root_;
  std::vector<SceneEntry> scenes_;
  AssetLibrary assets_;
  ComponentRegistry registry_;
  mutable SourceCache sources_;
};

}  // namespace engine
