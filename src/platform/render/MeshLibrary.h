#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/MeshRenderer.h"

namespace render {

struct MeshData;

/// The primitive shapes on the GPU, one vertex array each, uploaded once. Needs a current
/// GL context for its life.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  /// Draws the shape with whatever program and uniforms are set.
  void draw(engine::MeshKind kind) const;
  /// Draws the shadow disc (MeshData::disc()).
  void drawDisc() const;

 private:
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
  };
  static GpuMesh upload(const MeshData& data);
  static void draw(const GpuMesh& mesh);

  static constexpr std::size_t kKinds = 5;
  std::array<GpuMesh, kKinds> meshes_;
  GpuMesh disc_;
};

}  // namespace render
