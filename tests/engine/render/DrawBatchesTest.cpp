/*
 * Checks how the items of a drawing pass are grouped into batches of instances, in what order they
 * come out, and that repeating a pass needs no new memory. A pass is begin, an add for each item
 * with its detail and depth, then finish, after which the results are read. A batch marks its run
 * in the shared instance array by first and count, and its item stands for the whole run.
 */
#include "engine/render/DrawBatches.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/CountingAllocator.h"

namespace render {
namespace {

using engine::MeshKind;

DrawItem shape(MeshKind mesh, engine::Vector3 at, engine::Colour colour = engine::Colour::white(),
               engine::Vector3 size = {1, 1, 1}) {
  DrawItem item;
  item.mesh = mesh;
  item.model = Matrix4::trs(at, {}, size);
  item.material.colour = colour;
  item.centre = at;
  item.radius = 1;
  return item;
}

// The parts of a batch that the tests compare. Depth and the item's address are left out, so whole
// lists can be checked with one equality.
struct Drawn {
  MeshKind mesh;
  int detail;
  bool mirrored;
  std::uint32_t count;
  bool operator==(const Drawn&) const = default;
};

std::vector<Drawn> drawn(const DrawBatches& batches) {
  std::vector<Drawn> out;
  for (const DrawBatches::Batch& b : batches.batches())
    out.push_back({b.item->mesh, b.detail, b.mirrored, b.count});
  return out;
}

TEST(DrawBatchesTest, EqualMeshesShareABatchAndWhatDrawsThemDifferentlyParts) {
  const engine::Colour red{1, 0, 0, 1};
  std::vector<DrawItem> items;
  for (int i = 0; i < 5; ++i)
    items.push_back(shape(MeshKind::Sphere, {0, 0, static_cast<float>(i)}));
  items.push_back(shape(MeshKind::Sphere, {0, 0, 9}, red));              // another material
  items.push_back(shape(MeshKind::Sphere, {0, 0, 8}, {}, {-1, 1, 1}));   // mirrored
  items.push_back(shape(MeshKind::Box, {0, 0, 7}));                      // another shape
  // Two negative scales cancel out, so the handedness is kept and this one joins the plain
  // spheres. Its X scale of 2 shows later as a normal factor of 1/2.
  items.push_back(shape(MeshKind::Sphere, {0, 0, 6}, {}, {2, -1, -1}));  // turned, not mirrored

  DrawBatches batches;
  batches.begin(true);
  for (std::size_t i = 0; i < items.size(); ++i)
    batches.add(items[i], i == 2 ? 1 : 0, items[i].centre.z);  // one sphere coarser
  batches.finish();
  // Ordered by each batch's nearest item: depth 0, then 2 for the coarser sphere, 7 for the box, 8
  // for the mirrored one and 9 for the red one.
  EXPECT_EQ(drawn(batches), (std::vector<Drawn>{{MeshKind::Sphere, 0, false, 5},
                                                {MeshKind::Sphere, 1, false, 1},
                                                {MeshKind::Box, 0, false, 1},
                                                {MeshKind::Sphere, 0, true, 1},
                                                {MeshKind::Sphere, 0, false, 1}}));
  // Nearest first within the batch: the instances are the spheres at 0, 1, 3, 4, 6.
  const DrawBatches::Batch& first = batches.batches().front();
  std::vector<float> z;
  // Element 14 of the column-major matrix is the Z translation, which tells the spheres apart.
  for (std::uint32_t i = 0; i < first.count; ++i)
    z.push_back(batches.instances()[first.first + i].model[14]);
  EXPECT_EQ(z, (std::vector<float>{0, 1, 3, 4, 6}));
  // The scaled one carries its normals by the inverse transpose.
  EXPECT_FLOAT_EQ(batches.instances()[first.first + 4].normal[0], 0.5f);

  // A pass that does not shade takes every material alike.
  batches.begin(false);
  // Five plain spheres, the red one and the turned one make the 7. Mirroring still parts a batch,
  // even without shading.
  for (const DrawItem& item : items)
    batches.add(item, 0, 0);
  batches.finish();
  EXPECT_EQ(drawn(batches), (std::vector<Drawn>{{MeshKind::Box, 0, false, 1},
                                                {MeshKind::Sphere, 0, false, 7},
                                                {MeshKind::Sphere, 0, true, 1}}));
}

TEST(DrawBatchesTest, BatchesComeNearestFirstAndModelPartsIgnoreDetail) {
  engine::ModelAsset model;
  engine::ModelNode part{&model, "Cab", {}, {}};
  std::vector<DrawItem> items = {shape(MeshKind::Plane, {0, 0, 0}), shape(MeshKind::Box, {0, 0, 5}),
                                 shape(MeshKind::Box, {0, 0, 3}), shape(MeshKind::Box, {0, 0, 4})};
  items[3].part = &part;
  items.push_back(items[3]);
  DrawBatches batches;
  batches.begin(true);
  batches.add(items[0], 0, 1e30f);  // the ground, last
  batches.add(items[1], 0, 5);
  batches.add(items[2], 0, 3);
  batches.add(items[3], 0, 4);
  // Detail 2 against the other part's 0, yet both must land in one batch.
  batches.add(items[4], 2, 4.5f);
  batches.finish();
  ASSERT_EQ(batches.batches().size(), 3u);
  // The box at 5 was added before the one at 3, so a batch's depth is its nearest item's, not its
  // first one's.
  EXPECT_EQ(batches.batches()[0].depth, 3);
  EXPECT_EQ(batches.batches()[0].count, 2u);
  EXPECT_EQ(batches.batches()[1].item->part, &part);
  EXPECT_EQ(batches.batches()[1].count, 2u);
  EXPECT_EQ(batches.batches()[2].item->mesh, MeshKind::Plane);
}

TEST(DrawBatchesTest, AFrameLikeTheLastAllocatesNothing) {
  std::vector<DrawItem> items;
  // Two shapes in seven colours give 14 batches, so the pass has real grouping and sorting to do.
  for (int i = 0; i < 200; ++i)
    items.push_back(shape(i % 3 ? MeshKind::Sphere : MeshKind::Box, {0, 0, static_cast<float>(i)},
                          {static_cast<float>(i % 7) / 7, 0, 0, 1}));
  DrawBatches batches;
  const auto pass = [&] {
    batches.begin(true);
    for (const DrawItem& item : items)
      batches.add(item, 0, item.centre.z);
    batches.finish();
  };
  pass();
  // Counted after the first pass, which may grow the storage. The second has to fit in what is
  // already there.
  const long before = engine::test::allocationCount();
  pass();
  EXPECT_EQ(engine::test::allocationCount() - before, 0);
  // Still 200 and not 400: begin drops the instances of the pass before.
  EXPECT_EQ(batches.instances().size(), items.size());
}

}  // namespace
}  // namespace render
