/*
 * Makes the vertices and indices of the primitive shapes and copies those of model parts into the
 * same form. The shape builders append faces through small helpers that number their indices from
 * the vertices already present, so faces can be added in any order. Corners are repeated wherever
 * normals or texture coordinates differ between faces. The primitive triangles all wind one way:
 * (b - a) × (c - a) points against the face's normal, which is counterclockwise from outside once
 * Matrix4::view has flipped Z. A new face has to keep to that, or it will face the other way from
 * its neighbours.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Vector3.h"

namespace render {

namespace {

using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;
// How far, in pixels, a round shape's outline may fall inside the true circle.
constexpr float kOutlineTolerance = 0.5f;

// A vector of length 0 comes back as it is, which avoids dividing by zero.
Vector3 normalised(Vector3 v) {
  const float length = v.length();
  return length > 0 ? v / length : v;
}

void addVertex(MeshData& mesh, Vector3 p, Vector3 n, float u, float v) {
  mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, {1, 1, 1}});
}

/// A flat four-cornered face a, b, c, d (in order round its edge) facing `n`.
void addQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  // Taken before the corners are added, so it is the index of `a`. The face is split along the
  // diagonal from a to c, and both halves keep the winding of the corners.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  addVertex(mesh, a, n, 0, 0);
  addVertex(mesh, b, n, 1, 0);
  addVertex(mesh, c, n, 1, 1);
  addVertex(mesh, d, n, 0, 1);
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The normal is taken as given and not worked out from the corners, so the caller must list them
// in the winding that suits it.
void addTriangle(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  addVertex(mesh, a, n, 0, 0);
  addVertex(mesh, b, n, 1, 0);
  addVertex(mesh, c, n, 1, 1);
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Six faces of four corners, 24 vertices in all: a corner shared by three faces needs three
// normals to keep the edges sharp.
MeshData box() {
  MeshData mesh;
  const float h = 0.5f;
  // +X, -X, +Y, -Y, +Z, -Z
  addQuad(mesh, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  addQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  addQuad(mesh, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  addQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  addQuad(mesh, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  addQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  return mesh;
}

MeshData plane() {
  MeshData mesh;
  addQuad(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return mesh;
}

MeshData ramp() {
  MeshData mesh;
  const float h = 0.5f;
  // Bottom, the back wall at +Z, the slope, and the two triangular sides.
  addQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  addQuad(mesh, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  // The slope climbs from the bottom edge at -Z to the top edge at +Z, at 45°, so its normal leans
  // equally up and towards -Z.
  addQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, normalised({0, 1, -1}));
  addTriangle(mesh, {h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
  addTriangle(mesh, {-h, -h, h}, {-h, -h, -h}, {-h, h, h}, {-1, 0, 0});
  return mesh;
}

// The side and the caps keep separate vertices, since their normals differ at the rim. With 24
// segments that is 50 vertices for the side and 26 for each cap.
MeshData cylinder(int segments) {
  MeshData mesh;
  const float r = 0.5f;
  const float h = 0.5f;
  const auto count = static_cast<std::uint32_t>(segments);
  // One step more than there are segments: the last pair lies on the first but has u = 1, so the
  // texture does not run backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float a = u * 2 * kPi;
    const Vector3 n{std::cos(a), 0, std::sin(a)};
    addVertex(mesh, {n.x * r, -h, n.z * r}, n, u, 0);
    addVertex(mesh, {n.x * r, h, n.z * r}, n, u, 1);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t a = 2 * i;
    // Even indices are at the bottom and odd ones at the top: a and a + 1 are this edge, a + 2 and
    // a + 3 the next one round.
    mesh.indices.insert(mesh.indices.end(), {a, a + 3, a + 1, a, a + 2, a + 3});
  }
  // The two caps, each a fan round its centre.
  for (const float y : {h, -h}) {
    const Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    addVertex(mesh, {0, y, 0}, n, 0.5f, 0.5f);
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
      addVertex(mesh, {std::cos(a) * r, y, std::sin(a) * r}, n, 0.5f + std::cos(a) * 0.5f,
                0.5f + std::sin(a) * 0.5f);
    }
    // Round the same way seen from outside: opposite ways round the axis.
    for (std::uint32_t i = 0; i < count; ++i) {
      // The rim starts right after the centre, and its repeated last vertex lets from + 1 close
      // the fan without wrapping round.
      const std::uint32_t from = centre + 1 + i;
      if (y > 0) {
        mesh.indices.insert(mesh.indices.end(), {centre, from, from + 1});
      } else {
        mesh.indices.insert(mesh.indices.end(), {centre, from + 1, from});
      }
    }
  }
  return mesh;
}

// Rows of vertices run from the bottom pole to the top one, each with a repeated seam vertex. 24
// segments give 12 rings, so 13 rows of 25 vertices.
MeshData sphere(int segments) {
  MeshData mesh;
  const int rings = segments / 2;
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    const float polar = v * kPi;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float a = u * 2 * kPi;
      const Vector3 n{std::sin(polar) * std::cos(a), -std::cos(polar),
                      std::sin(polar) * std::sin(a)};
      addVertex(mesh, n * 0.5f, n, u, v);
    }
  }
  const auto count = static_cast<std::uint32_t>(segments);
  const std::uint32_t row = count + 1;
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t a = ring * row + i;
      // `a + row` is the vertex straight above `a`. At each pole a whole row falls on one point,
      // so one triangle of each pair there has practically no area and draws nothing.
      mesh.indices.insert(mesh.indices.end(), {a, a + row + 1, a + row, a, a + 1, a + row + 1});
    }
  }
  return mesh;
}

}  // namespace

MeshData MeshData::build(engine::MeshKind kind, int detail) {
  // A level outside the range takes the nearest one there is, so the array is never read past its
  // ends.
  const int segments = kRoundSegments[std::clamp(detail, 0, kDetailLevels - 1)];
  switch (kind) {
    case engine::MeshKind::Box:
      return box();
    case engine::MeshKind::Cylinder:
      return cylinder(segments);
    case engine::MeshKind::Sphere:
      return sphere(segments);
    case engine::MeshKind::Plane:
      return plane();
    case engine::MeshKind::Ramp:
      return ramp();
  }
  // Reached only for a value that is none of the kinds above.
  return box();
}

MeshData MeshData::fromModel(const engine::ModelGeometry& geometry) {
  MeshData mesh;
  // Corners are copied one for one and in order, which is what keeps the model's own indices
  // valid.
  mesh.vertices.reserve(geometry.corners.size());
  for (const engine::ModelGeometry::Corner& c : geometry.corners) {
    Vertex v;
    std::copy(std::begin(c.position), std::end(c.position), v.position);
    std::copy(std::begin(c.normal), std::end(c.normal), v.normal);
    std::copy(std::begin(c.uv), std::end(c.uv), v.uv);
    std::copy(std::begin(c.colour), std::end(c.colour), v.colour);
    mesh.vertices.push_back(v);
  }
  mesh.indices = geometry.indices;
  // `glassFrom` is a position in the indices. Of 300 indices, glass from 240 gives 60; a position
  // past the end is capped to 300 and gives 0, where the unsigned subtraction would otherwise
  // wrap.
  mesh.glassCount = geometry.indices.size() - std::min(geometry.glassFrom, geometry.indices.size());
  return mesh;
}

bool MeshData::isRound(engine::MeshKind kind) {
  return kind == engine::MeshKind::Cylinder || kind == engine::MeshKind::Sphere;
}

int MeshData::detailFor(float pixelsAcross) {
  // A polygon of n sides inside a circle of radius r falls short of it by r (1 - cos(pi/n)),
  // midway along each side.
  const float radius = pixelsAcross / 2;
  // The finest level is the fallback and is not tested. Fewer sides always fall shorter, so the
  // first level that fails ends the search. At 20 pixels across, 12 sides miss by 0.34 and pass, 8
  // sides miss by 0.76 and fail, so level 1 is chosen.
  int chosen = 0;
  for (int detail = 1; detail < kDetailLevels; ++detail) {
    const auto sides = static_cast<float>(kRoundSegments[detail]);
    if (radius * (1 - std::cos(kPi / sides)) > kOutlineTolerance) break;
    chosen = detail;
  }
  return chosen;
}

}  // namespace render
