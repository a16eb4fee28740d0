#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

struct ModelAsset;

/// One named part of a model that a mesh renderer can draw ("excavator/Boom" in scene data).
struct ModelNode {
  const ModelAsset* model = nullptr;
  std::string name;
  /// The corners of the box round the part, in its own frame.
  Vector3 min;
  Vector3 max;
};

/// A model file listed in build.json: its name, where it lies, and the named parts found in
/// it when the content was checked. Its geometry is read only by a renderer.
struct ModelAsset {
  std::string name;
  /// Relative to the content folder, as errors show it: "models/<name>.glb".
  std::string file;
  std::filesystem::path path;
  std::vector<ModelNode> nodes;
};

}  // namespace engine
