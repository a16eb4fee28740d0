#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/SceneView.h"

namespace render {

/// Where one copy of a mesh is drawn, as the instanced shaders read it: the model matrix and
/// the matrix that carries its normals, both column-major.
struct Instance {
  float model[16];
  float normal[9];
};

/// A pass's items gathered into batches that one instanced draw each can show: the same
/// shape at the same level of detail (or the same model part), turned the same way round
/// (a mirroring transform turns its triangles' winding round), and, where the pass shades
/// them, the same material. Batches come nearest first by their nearest item, and each
/// batch's instances nearest first, so what hides a pixel is usually drawn before what it
/// hides. Storage is kept from pass to pass: nothing is allocated in steady state.
class DrawBatches {
 public:
  struct Batch {
    /// The batch's first item: its mesh, detail and material stand for all of them.
    const DrawItem* item = nullptr;
    int detail = 0;
    bool mirrored = false;
    /// The batch's instances in instances().
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float depth = 0;
  };

  /// Starts a pass; `byMaterial` says whether items of different materials must be apart.
  void begin(bool byMaterial);
  /// Adds `item` drawn at level `detail`, `depth` ahead of the eye.
  void add(const DrawItem& item, int detail, float depth);
  /// Gathers what was added into batches and writes their instances.
  void finish();

  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<Instance>& instances() const { return instances_; }

 private:
  struct Entry {
    const DrawItem* item;
    int detail;
    bool mirrored;
    float depth;
  };
  bool drawnAlike(const Entry& a, const Entry& b) const;
  bool before(const Entry& a, const Entry& b) const;

  bool byMaterial_ = true;
  std::vector<Entry> entries_;
  std::vector<Batch> batches_;
  std::vector<Instance> instances_;
};

}  // namespace render
