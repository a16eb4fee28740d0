/*
 * Sorts a pass's items so that those one draw can show lie side by side, cuts the sorted list into
 * batches, then orders the batches by depth and writes out their instances. A pass runs begin(),
 * add() for each item, then finish(); batches() and instances() match that pass only after
 * finish(). before() and drawnAlike() must weigh the same properties, or like items would end up
 * in separate batches.
 */
#include "engine/render/DrawBatches.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace render {

namespace {

/// Whether `m` turns space inside out (an odd number of its axes scaled negative), which
/// turns the winding of every triangle it carries round.
bool mirrors(const Matrix4& m) {
  // The determinant of the upper 3×3 part: scales (-1, 1, 1) give -1, a mirror, while (-1, -1, 1)
  // give 1, which is only a half turn.
  const float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                    m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                    m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
  return det < 0;
}

auto materialKey(const engine::Material& m) {
  return std::tie(m.colour.r, m.colour.g, m.colour.b, m.colour.a, m.texture, m.stripeColour.r,
                  m.stripeColour.g, m.stripeColour.b, m.stripeColour.a, m.tiling.x, m.tiling.y,
                  m.mainTextureOffset.x, m.mainTextureOffset.y, m.reflection);
}

}  // namespace

void DrawBatches::begin(bool byMaterial) {
  byMaterial_ = byMaterial;
  entries_.clear();
}

void DrawBatches::add(const DrawItem& item, int detail, float depth) {
  // The item is kept by address, so it must stay in place until the batches have been drawn. Model
  // parts take detail 0, so differing levels do not split them.
  entries_.push_back({&item, item.part ? 0 : detail, mirrors(item.model), depth});
}

bool DrawBatches::before(const Entry& a, const Entry& b) const {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  // std::less orders unrelated pointers reliably, which a bare < does not promise.
  if (x.part != y.part) return std::less<const engine::ModelNode*>()(x.part, y.part);
  if (!x.part && x.mesh != y.mesh) return x.mesh < y.mesh;
  if (a.detail != b.detail) return a.detail < b.detail;
  if (a.mirrored != b.mirrored) return b.mirrored;
  if (byMaterial_ && !(x.material == y.material)) {
    // Pictures are told apart by their one shared name.
    const char* p = x.material.picture.text().data();
    const char* q = y.material.picture.text().data();
    if (p != q) return std::less<const char*>()(p, q);
    return materialKey(x.material) < materialKey(y.material);
  }
  // Depth comes last, so it orders items only within a batch and the batch's first entry is its
  // nearest.
  return a.depth < b.depth;
}

bool DrawBatches::drawnAlike(const Entry& a, const Entry& b) const {
  const DrawItem& x = *a.item;
  const DrawItem& y = *b.item;
  return x.part == y.part && (x.part || x.mesh == y.mesh) && a.detail == b.detail &&
         a.mirrored == b.mirrored && (!byMaterial_ || x.material == y.material);
}

void DrawBatches::finish() {
  std::sort(entries_.begin(), entries_.end(),
            [this](const Entry& a, const Entry& b) { return before(a, b); });
  batches_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // After the sort, comparing with the entry before is enough to find where a batch ends.
    if (i == 0 || !drawnAlike(entries_[i - 1], e)) {
      batches_.push_back({e.item, e.detail, e.mirrored, static_cast<std::uint32_t>(i), 0, e.depth});
    }
    ++batches_.back().count;
  }
  // Ties keep the order the keys gave, so equal scenes batch alike from frame to frame.
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
  });
  instances_.resize(entries_.size());
  std::uint32_t next = 0;
  for (Batch& batch : batches_) {
    for (std::uint32_t i = 0; i < batch.count; ++i) {
      const Matrix4& model = entries_[batch.first + i].item->model;
      Instance& out = instances_[next + i];
      std::copy(model.m.begin(), model.m.end(), out.model);
      const std::array<float, 9> normal = model.normalMatrix();
      std::copy(normal.begin(), normal.end(), out.normal);
    }
    // Until here `first` pointed into entries_; now it points into instances_. If a batch of 3 at
    // depth 5 was sorted before a batch of 2 at depth 1, the nearer one now starts at 0 and the
    // other moves from 0 to 2.
    batch.first = next;
    next += batch.count;
  }
}

}  // namespace render
