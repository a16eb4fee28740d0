/*
 * Owns the GPU copies of the primitive shapes and of model parts, and issues their draw calls.
 * Primitives are uploaded in the constructor; models are read from disk when a draw or a glass
 * query first needs one of their parts, so either call can touch files and change GL bindings. For
 * instanced drawing the caller fills the shared instance buffer first, then draws batches whose
 * ranges count into that same list. Model parts are looked up by the addresses of their nodes and
 * assets, which therefore have to stay put while this object is in use.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/GlApi.h"

namespace render {

namespace {

/// Points the `size` attributes from `location` on at the columns of a per-instance square
/// matrix of `size` floats a side, `offset` bytes into each `stride`-byte instance.
void pointMatrixColumns(int location, int size, GLsizei stride, std::size_t offset) {
  // A matrix attribute takes one location for each column: the mat4 at 4 fills 4 to 7 and the mat3
  // at 8 fills 8 to 10, so the two just fit side by side.
  for (int column = 0; column < size; ++column) {
    const auto at = static_cast<GLuint>(location + column);
    glEnableVertexAttribArray(at);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(at, 1);
    glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(float) * size * column));
  }
}

}  // namespace

MeshLibrary::MeshLibrary() {
  for (const auto& [name, kind] : engine::EnumNames<engine::MeshKind>::values) {
    // Shapes without curves fill only level 0. Their other slots keep a vertex array of 0, which
    // the destructor uses to skip them.
    const int levels = MeshData::isRound(kind) ? MeshData::kDetailLevels : 1;
    for (int detail = 0; detail < levels; ++detail) {
      meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)] =
          upload(MeshData::build(kind, detail));
    }
  }
  glGenBuffers(1, &instanceBuffer_);
}

// The names are not reset, and a GpuMesh is a plain struct that copies freely, so only one copy
// may ever be released.
void MeshLibrary::release(GpuMesh& mesh) {
  glDeleteBuffers(2, mesh.buffers);
  glDeleteVertexArrays(1, &mesh.vertexArray);
}

MeshLibrary::~MeshLibrary() {
  glDeleteBuffers(1, &instanceBuffer_);
  for (auto& [node, mesh] : models_)
    release(mesh);
  for (auto& levels : meshes_) {
    for (GpuMesh& mesh : levels) {
      if (mesh.vertexArray) release(mesh);
    }
  }
}

MeshLibrary::GpuMesh MeshLibrary::upload(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(2, mesh.buffers);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The index buffer's binding is stored in the vertex array, so it must be bound while that array
  // is, and must not be unbound before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  mesh.glassCount = static_cast<int>(data.glassCount);
  return mesh;
}

// The mesh for a flat shape is the same whatever `detail` says, because its higher levels were
// never uploaded.
const MeshLibrary::GpuMesh& MeshLibrary::primitive(engine::MeshKind kind, int detail) const {
  const auto& levels = meshes_[static_cast<std::size_t>(kind)];
  const int level =
      MeshData::isRound(kind) ? std::clamp(detail, 0, MeshData::kDetailLevels - 1) : 0;
  return levels[static_cast<std::size_t>(level)];
}

void MeshLibrary::draw(engine::MeshKind kind, int detail) const {
  const GpuMesh& mesh = primitive(kind, detail);
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Replaces the whole buffer, so batches made for an earlier list must be drawn before this is
// called again.
void MeshLibrary::setInstances(const std::vector<Instance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each time, so the driver need not wait for draws still reading the last.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.data(), GL_STREAM_DRAW);
}

void MeshLibrary::draw(const DrawBatches::Batch& batch, Surface surface) {
  const GpuMesh* mesh = find(*batch.item, batch.detail);
  if (!mesh) return;
  // Glass sits at the end of the indices. With 300 of them and 60 glass, Opaque takes the first
  // 240 and Glass starts at 240, which is byte 960.
  const int glassFrom = mesh->indexCount - mesh->glassCount;
  const int first = surface == Surface::Glass ? glassFrom : 0;
  const int count = surface == Surface::All      ? mesh->indexCount
                    : surface == Surface::Opaque ? glassFrom
                                                 : mesh->glassCount;
  if (count == 0) return;
  glBindVertexArray(mesh->vertexArray);
  // glVertexAttribPointer takes whichever buffer is bound now, and `find` may just have uploaded a
  // model and left one of that model's buffers bound.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Without a base instance in GL ES 3.0, the batch's instances are where the attributes start.
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // Offsets are in bytes, while `batch.first` counts instances.
  const std::size_t start = batch.first * sizeof(Instance);
  pointMatrixColumns(kInstanceModelLocation, 4, stride, start + offsetof(Instance, model));
  pointMatrixColumns(kInstanceNormalLocation, 3, stride, start + offsetof(Instance, normal));
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(sizeof(std::uint32_t) * first),
                          static_cast<GLsizei>(batch.count));
}

void MeshLibrary::uploadModel(const engine::ModelAsset& model) {
  // Marked before the read, so a file that fails is not opened again on every draw; its parts
  // simply stay missing.
  modelsRead_[&model] = true;
  const auto file = engine::ModelFile::read(model.path);
  if (!file) return;
  for (const engine::ModelNode& node : model.nodes)
    models_[&node] = upload(MeshData::fromModel(file->geometry(node.name)));
}

const MeshLibrary::GpuMesh* MeshLibrary::find(const DrawItem& item, int detail) {
  // A later upload does not spoil the returned pointer, since an unordered_map keeps its elements
  // in place when it grows.
  if (!item.part) return &primitive(item.mesh, detail);
  if (!modelsRead_.contains(item.part->model)) uploadModel(*item.part->model);
  const auto found = models_.find(item.part);
  return found == models_.end() ? nullptr : &found->second;
}

bool MeshLibrary::hasGlass(const DrawItem& item) {
  // The level does not matter here: the primitive shapes have no glass, and model parts have one
  // mesh each.
  const GpuMesh* mesh = find(item, 0);
  return mesh && mesh->glassCount > 0;
}

}  // namespace render
