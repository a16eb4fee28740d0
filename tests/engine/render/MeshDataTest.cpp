/*
 * Checks the triangle meshes of the built-in shapes and of the shipped model parts: their extents,
 * normals, indices, winding and levels of detail. Three of the tests walk the enum's table of
 * names, so a kind listed there is checked at both ends of the detail range or at every level. Two
 * helpers reduce a mesh to a bounding box and to a count of wrongly wound triangles. Level 0 is
 * the finest.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Matrix4.h"
#include "engine/scene/ModelFile.h"

namespace render {
namespace {

using engine::MeshKind;

// Starts inside out, so the first vertex sets both ends. A mesh without vertices leaves low above
// high.
struct Bounds {
  float low[3] = {1e9f, 1e9f, 1e9f};
  float high[3] = {-1e9f, -1e9f, -1e9f};
};

/// How many of `mesh`'s triangles are wound the wrong way round: seen from the side their
/// corners' normals face, in the eye's axes (where the scene's Z is flipped), a front face
/// goes round counter-clockwise. Triangles of no area have no winding and are not counted.
int wrongWound(const MeshData& mesh) {
  const Matrix4 eye = Matrix4::view({}, {});
  // A normal is a direction, so the carried origin is taken off again to leave only the turning
  // and flipping.
  const auto at = [&](std::uint32_t i, bool normal) {
    const float* p = normal ? mesh.vertices[i].normal : mesh.vertices[i].position;
    const engine::Vector3 v{p[0], p[1], p[2]};
    return normal ? eye.transformPoint(v) - eye.transformPoint({}) : eye.transformPoint(v);
  };
  int wrong = 0;
  // Written as t + 2 < size so that an empty mesh or an incomplete last triangle is never read
  // past its end.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // For corners (0,0,0), (1,0,0), (0,1,0) in the eye's axes this gives (0,0,1), towards the
    // viewer. Its length is twice the area, which is how flat triangles are told below. Only the
    // sign of the dot product matters, so the summed normals need no scaling.
    const engine::Vector3 face = cross(at(b, false) - at(a, false), at(c, false) - at(a, false));
    const engine::Vector3 normal = at(a, true) + at(b, true) + at(c, true);
    if (face.length() > 1e-7f && dot(face, normal) <= 0) ++wrong;
  }
  return wrong;
}

Bounds boundsOf(const MeshData& mesh) {
  Bounds b;
  for (const Vertex& v : mesh.vertices) {
    for (int i = 0; i < 3; ++i) {
      b.low[i] = std::min(b.low[i], v.position[i]);
      b.high[i] = std::max(b.high[i], v.position[i]);
    }
  }
  return b;
}

TEST(MeshDataTest, EveryShapeAtEveryDetailFillsItsUnitBoxWithUnitNormalsAndValidTriangles) {
  for (const auto& [name, kind] : engine::EnumNames<MeshKind>::values) {
    for (int detail = 0; detail < MeshData::kDetailLevels; ++detail) {
      SCOPED_TRACE(std::string(name) + " at detail " + std::to_string(detail));
      const MeshData mesh = MeshData::build(kind, detail);
      ASSERT_FALSE(mesh.indices.empty());
      EXPECT_EQ(mesh.indices.size() % 3, 0u);
      // Asserted rather than expected, so a bad index ends the test at once.
      for (std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
      for (const Vertex& v : mesh.vertices) {
        const float length = std::hypot(v.normal[0], v.normal[1], v.normal[2]);
        ASSERT_NEAR(length, 1, 1e-4f);
      }
      const Bounds b = boundsOf(mesh);
      const bool flat = kind == MeshKind::Plane;
      for (int axis = 0; axis < 3; ++axis) {
        // A plane has no height, so both its Y bounds are 0. Round shapes must reach the full half
        // unit even at their coarsest.
        const float half = flat && axis == 1 ? 0.0f : 0.5f;
        EXPECT_NEAR(b.low[axis], -half, 1e-4f) << "axis " << axis;
        EXPECT_NEAR(b.high[axis], half, 1e-4f) << "axis " << axis;
      }
    }
  }
}

TEST(MeshDataTest, EveryShapeAndEveryShippedModelPartIsWoundFrontCounterClockwise) {
  for (const auto& [name, kind] : engine::EnumNames<MeshKind>::values) {
    for (int detail = 0; detail < MeshData::kDetailLevels; ++detail) {
      EXPECT_EQ(wrongWound(MeshData::build(kind, detail)), 0) << name << " at detail " << detail;
    }
  }
  int parts = 0;
  for (const auto& file : std::filesystem::directory_iterator(
           std::filesystem::path(CG_SHIPPED_CONTENT_DIR) / "models")) {
    if (file.path().extension() != ".glb") continue;
    auto model = engine::ModelFile::read(file.path());
    ASSERT_TRUE(model) << file.path() << ": " << model.errors().front().text();
    for (const engine::ModelNode& node : model->nodes()) {
      const MeshData part = MeshData::fromModel(model->geometry(node.name));
      EXPECT_EQ(wrongWound(part), 0) << file.path().filename() << " " << node.name << " of "
                                     << part.indices.size() / 3 << " triangles";
      ++parts;
    }
  }
  // Keeps the test from passing on a folder with hardly any models in it, where the loop would
  // have had nothing to find wrong.
  EXPECT_GT(parts, 10);
}

TEST(MeshDataTest, CoarserLevelsHaveFewerTrianglesAndOnlyRoundShapesHaveThem) {
  for (const auto& [name, kind] : engine::EnumNames<MeshKind>::values) {
    SCOPED_TRACE(std::string(name));
    const std::size_t full = MeshData::build(kind, 0).indices.size();
    // There are three indices to a triangle, so comparing index counts compares triangle counts.
    const std::size_t coarsest = MeshData::build(kind, MeshData::kDetailLevels - 1).indices.size();
    if (MeshData::isRound(kind)) {
      EXPECT_LT(coarsest, full);
    } else {
      EXPECT_EQ(coarsest, full);
    }
  }
}

TEST(MeshDataTest, TheDetailKeepsTheOutlineWithinHalfAPixel) {
  // 24, 12 and 8 segments fall short of a circle by r (1 - cos(pi/n)): half a pixel at
  // 29.3 px across for 12 and 13.1 px for 8.
  const struct {
    // At 29.0 px, 12 segments fall short by 14.5 × 0.0341 = 0.49 px and will do; at 29.5 px it is
    // 0.503, so 24 are needed. Level 0 also serves any larger size, as nothing finer exists, and a
    // size of 0 gets the coarsest.
    float pixelsAcross;
    int detail;
  } cases[] = {
      {1e6f, 0}, {400, 0}, {29.5f, 0}, {29.0f, 1}, {14.0f, 1}, {13.0f, 2}, {1, 2}, {0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeshData::detailFor(c.pixelsAcross), c.detail) << c.pixelsAcross << " px";
  }
}

TEST(MeshDataTest, TheRampRisesTowardsPlusZ) {
  const MeshData ramp = MeshData::build(MeshKind::Ramp);
  // The unit box test proves that some vertices do reach full height, so this loop has something
  // to check.
  for (const Vertex& v : ramp.vertices) {
    // Every point at full height is on the high edge.
    if (v.position[1] > 0.49f) {
      EXPECT_NEAR(v.position[2], 0.5f, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace render
