#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/MeshData.h"

namespace render {

/// The primitive shapes on the GPU, one vertex array each (one per level of detail for the
/// round ones), all uploaded at once, and the parts of models, each model read and uploaded
/// the first time one of its parts is drawn. Needs a current GL context for its life.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// Draws the shape with whatever program and uniforms are set, a round one at level
  /// `detail` of MeshData::kRoundSegments.
  void draw(engine::MeshKind kind, int detail = 0) const;
  /// Draws a model's part; nothing when its file no longer reads.
  void draw(const engine::ModelNode& node);
  /// How many model parts are on the GPU.
  std::size_t modelPartCount() const { return models_.size(); }

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };
  static GpuMesh upload(const MeshData& data);
  static void draw(const GpuMesh& mesh);
  static void release(GpuMesh& mesh);
  void uploadModel(const engine::ModelAsset& model);

  static constexpr std::size_t kKinds = 5;
  static constexpr auto kLevels = static_cast<std::size_t>(MeshData::kDetailLevels);
  // Shapes without curves have only the first level.
  std::array<std::array<GpuMesh, kLevels>, kKinds> meshes_;
  std::unordered_map<const engine::ModelNode*, GpuMesh> models_;
  std::unordered_map<const engine::ModelAsset*, bool> modelsRead_;
};

}  // namespace render
