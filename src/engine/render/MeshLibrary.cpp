#include "engine/render/MeshLibrary.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/GlApi.h"

namespace render {

MeshLibrary::MeshLibrary() {
  for (const auto& [name, kind] : engine::EnumNames<engine::MeshKind>::values) {
    const int levels = MeshData::isRound(kind) ? MeshData::kDetailLevels : 1;
    for (int detail = 0; detail < levels; ++detail) {
      meshes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(detail)] =
          upload(MeshData::build(kind, detail));
    }
  }
}

void MeshLibrary::release(GpuMesh& mesh) {
  glDeleteBuffers(2, mesh.buffers);
  glDeleteVertexArrays(1, &mesh.vertexArray);
}

MeshLibrary::~MeshLibrary() {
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
  return mesh;
}

void MeshLibrary::draw(const GpuMesh& mesh) {
  glBindVertexArray(mesh.vertexArray);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void MeshLibrary::draw(engine::MeshKind kind, int detail) const {
  const auto& levels = meshes_[static_cast<std::size_t>(kind)];
  const int level =
      MeshData::isRound(kind) ? std::clamp(detail, 0, MeshData::kDetailLevels - 1) : 0;
  draw(levels[static_cast<std::size_t>(level)]);
}

void MeshLibrary::uploadModel(const engine::ModelAsset& model) {
  modelsRead_[&model] = true;
  const auto file = engine::ModelFile::read(model.path);
  if (!file) return;
  for (const engine::ModelNode& node : model.nodes)
    models_[&node] = upload(MeshData::fromModel(file->geometry(node.name)));
}

void MeshLibrary::draw(const engine::ModelNode& node) {
  if (!modelsRead_.contains(node.model)) uploadModel(*node.model);
  const auto found = models_.find(&node);
  if (found != models_.end()) draw(found->second);
}

}  // namespace render
