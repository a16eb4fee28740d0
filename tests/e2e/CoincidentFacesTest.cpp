#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ShippedGameFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SceneView.h"
#include "state/GameManager.h"

namespace game {
namespace {

using engine::Vector3;

/// One flat side of a drawn shape: its centre, the way it faces, and its two half edges.
struct Face {
  Vector3 centre;
  Vector3 normal;
  Vector3 u;
  Vector3 v;
};

Vector3 unit(Vector3 v) {
  const float length = v.length();
  return length > 0 ? v / length : v;
}

Vector3 column(const render::Matrix4& m, int c) {
  return {m.at(0, c), m.at(1, c), m.at(2, c)};
}

/// The flat sides of a box (six) or a plane (its upper side); none for other shapes and
/// for model parts, whose surfaces are modelled apart.
std::vector<Face> facesOf(const render::DrawItem& item) {
  if (item.part) return {};
  const Vector3 origin = column(item.model, 3);
  const std::array<Vector3, 3> half = {column(item.model, 0) * 0.5f, column(item.model, 1) * 0.5f,
                                       column(item.model, 2) * 0.5f};
  std::vector<Face> faces;
  if (item.mesh == engine::MeshKind::Plane) {
    faces.push_back({origin, unit(cross(half[2], half[0])), half[0], half[2]});
  } else if (item.mesh == engine::MeshKind::Box) {
    for (int axis = 0; axis < 3; ++axis) {
      const Vector3 u = half[static_cast<std::size_t>((axis + 1) % 3)];
      const Vector3 v = half[static_cast<std::size_t>((axis + 2) % 3)];
      const Vector3 out = half[static_cast<std::size_t>(axis)];
      for (const float side : {-1.0f, 1.0f})
        faces.push_back({origin + out * side, unit(out * side), u, v});
    }
  }
  return faces;
}

/// How far the two faces' projections onto `axis` overlap (negative when apart).
float overlapAlong(const Face& a, const Face& b, Vector3 axis) {
  const auto extent = [&](const Face& f) {
    const float c = dot(f.centre, axis);
    const float r = std::fabs(dot(f.u, axis)) + std::fabs(dot(f.v, axis));
    return std::array<float, 2>{c - r, c + r};
  };
  const auto ea = extent(a);
  const auto eb = extent(b);
  return std::min(ea[1], eb[1]) - std::max(ea[0], eb[0]);
}

/// Whether two faces lie in one plane, face the same way and share an area: the depth test
/// cannot tell them apart and they flicker into each other.
bool fight(const Face& a, const Face& b) {
  constexpr float kSamePlane = 1e-3f;   // metres
  constexpr float kSharedEdge = 1e-3f;  // faces that only touch along an edge are fine
  if (dot(a.normal, b.normal) < 0.9999f) return false;
  // An underside on the ground is never seen: no camera goes below it.
  if (a.normal.y < -0.9999f && a.centre.y < kSamePlane) return false;
  if (std::fabs(dot(a.normal, b.centre - a.centre)) > kSamePlane) return false;
  // Separating axes in the plane: the directions across each face's edges.
  for (const Face* f : {&a, &b}) {
    for (const Vector3 edge : {f->u, f->v}) {
      const Vector3 across = unit(cross(a.normal, edge));
      if (overlapAlong(a, b, across) <= kSharedEdge) return false;
    }
  }
  return true;
}

/// "A and B" for every pair of drawn shapes with a face in common.
std::set<std::string> fightingShapes(engine::Engine& engine) {
  render::SceneView view;
  view.gather(engine);
  const auto& items = view.items();
  std::vector<std::vector<Face>> faces;
  for (const auto& item : items)
    faces.push_back(facesOf(item));
  std::set<std::string> found;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      for (const Face& a : faces[i]) {
        const bool any = std::any_of(faces[j].begin(), faces[j].end(),
                                     [&](const Face& b) { return fight(a, b); });
        if (!any) continue;
        found.insert(items[i].object->path() + " and " + items[j].object->path());
        break;
      }
    }
  }
  return found;
}

class CoincidentFacesTest : public test::ShippedGameTest {
 protected:
  /// How many levels the loaded game scene has in `mode`.
  static int levelsOf(Modes mode) {
    const GameManager& game = *GameManager::instance;
    return static_cast<int>(mode == Modes::bridgeMode ? game.bridgeModeLevelInfos.size()
                                                      : game.roadModeLevelInfos.size());
  }
};

// Two drawn shapes whose sides lie in one plane show a flickering dashed seam where they
// overlap (the dumper's tailgate inside its bed drew a grey dashed line across the bed's
// top); every level as it loads is free of them.
TEST_F(CoincidentFacesTest, NoTwoShapesOfALevelDrawOneSurface) {
  std::ostringstream said;
  for (const Modes mode : {Modes::bridgeMode, Modes::RoadMode}) {
    int level = 0;
    do {
      play(mode, level);
      for (const std::string& pair : fightingShapes(engine_))
        said << (mode == Modes::bridgeMode ? "bridge " : "road ") << level << ": " << pair << '\n';
    } while (++level < levelsOf(mode));
  }
  EXPECT_EQ(said.str(), "");
}

}  // namespace
}  // namespace game
