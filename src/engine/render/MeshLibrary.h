#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/render/DrawBatches.h"
#include "engine/render/MeshData.h"

namespace render {

/// The primitive shapes on the GPU, one vertex array each (one per level of detail for the
/// round ones), all uploaded at once, and the parts of models, each model read and uploaded
/// the first time one of its parts is drawn. Batches are drawn instanced: each copy's
/// matrices come from the instance buffer, which shaders read as a mat4 at
/// kInstanceModelLocation and a mat3 at kInstanceNormalLocation. Needs a current GL context
/// for its life.
class MeshLibrary {
 public:
  /// Which triangles of a mesh a draw takes: all, all but the glass, or the glass alone.
  enum class Surface { All, Opaque, Glass };

  static constexpr int kInstanceModelLocation = 4;
  static constexpr int kInstanceNormalLocation = 8;

  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// Draws the shape with whatever program and uniforms are set, a round one at level
  /// `detail` of MeshData::kRoundSegments.
  void draw(engine::MeshKind kind, int detail = 0) const;
  /// Puts `instances` in the instance buffer, for the batches drawn next.
  void setInstances(const std::vector<Instance>& instances);
  /// Draws the `surface` of `batch`'s mesh once for each of its instances in the buffer;
  /// nothing for a model part whose file no longer reads, or a surface it lacks.
  void draw(const DrawBatches::Batch& batch, Surface surface);
  /// Whether the mesh of `item` has glass (reading its model the first time).
  bool hasGlass(const DrawItem& item);
  /// How many model parts are on the GPU.
  std::size_t modelPartCount() const { return models_.size(); }

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
    int glassCount = 0;
  };
  static GpuMesh upload(const MeshData& data);
  static void release(GpuMesh& mesh);
  void uploadModel(const engine::ModelAsset& model);
  const GpuMesh& primitive(engine::MeshKind kind, int detail) const;
  /// The mesh `item` draws; null for a model part that is not on the GPU.
  const GpuMesh* find(const DrawItem& item, int detail);

  static constexpr std::size_t kKinds = 5;
  static constexpr auto kLevels = static_cast<std::size_t>(MeshData::kDetailLevels);
  // Shapes without curves have only the first level.
  std::array<std::array<GpuMesh, kLevels>, kKinds> meshes_;
  std::unordered_map<const engine::ModelNode*, GpuMesh> models_;
  std::unordered_map<const engine::ModelAsset*, bool> modelsRead_;
  unsigned instanceBuffer_ = 0;
};

}  // namespace render
