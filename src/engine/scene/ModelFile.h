#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ModelAsset.h"
#include "engine/core/Result.h"

namespace tinygltf {
class Model;
}

namespace engine {

/// The triangles of one part of a model in the part's own frame and the game's axes (X
/// right, Y up, Z forward), each corner with its normal, texture coordinates and the base
/// colour of its material. Triangles of glass (a material called "Glass", or one blended
/// by its alpha) come after all the others.
struct ModelGeometry {
  struct Corner {
    float position[3];
    float normal[3];
    float uv[2];
    float colour[3];
  };
  std::vector<Corner> corners;
  std::vector<std::uint32_t> indices;
  /// Where in `indices` the glass begins; their size when there is none.
  std::size_t glassFrom = 0;
};

/// A glTF 2.0 binary model (.glb): its named nodes that carry a mesh, each drawn in the
/// node's own frame (the node's placement in the file is left to the scene that uses it).
/// Reading checks every triangle list the parts use, so a file that reads is safe to draw,
/// and takes each part's bounds from its positions' recorded extent, decoding no vertices.
class ModelFile {
 public:
  /// Reads the file, or says what is wrong with it (without the file's name).
  static Result<ModelFile> read(const std::filesystem::path& path);

  ModelFile(ModelFile&&) noexcept;
  ModelFile& operator=(ModelFile&&) noexcept;
  ~ModelFile();

  /// The nodes with a mesh, in the file's order, each with the box round it (the owner
  /// left unset).
  const std::vector<ModelNode>& nodes() const { return nodes_; }
  /// The triangles of the node called `name`; empty for a name not in nodes().
  ModelGeometry geometry(std::string_view name) const;

 private:
  ModelFile();

  std::unique_ptr<tinygltf::Model> model_;
  std::vector<ModelNode> nodes_;
};

}  // namespace engine
