#pragma once

#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Matrix4.h"

namespace engine {
class Engine;
class ParticleEmitter;
class SceneObject;
}  // namespace engine

namespace render {

/// A mesh to draw: its shape, where (shape space to world) and how, and whose it is.
struct DrawItem {
  engine::MeshKind mesh = engine::MeshKind::Box;
  /// The model part drawn in place of `mesh`, or null.
  const engine::ModelNode* part = nullptr;
  Matrix4 model;
  engine::Material material;
  const engine::SceneObject* object = nullptr;
  /// A ball round all of it, world space, for telling what a view cannot see.
  engine::Vector3 centre;
  float radius = 0;
};

/// Where the frame is seen from.
struct ViewPoint {
  engine::Vector3 position;
  engine::Quaternion rotation;
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  /// The object seen from, or null when the scene has neither camera nor follow camera.
  const engine::SceneObject* object = nullptr;
};

/// The scene's sun.
struct SunLight {
  /// Which way the light travels (unit length).
  engine::Vector3 direction;
  engine::Colour colour = engine::Colour::white();
  float intensity = 1.0f;
  engine::Colour ambient{0.35f, 0.38f, 0.45f, 1.0f};
};

/// What one frame shows, read from the engine's objects without touching the GPU: the
/// enabled renderers on active objects, the camera and the light. Storage is kept from
/// frame to frame.
class SceneView {
 public:
  /// Poses the parts that only change how things look (engine::Posed: rams, wheels,
  /// particles) for
  /// this frame, then reads the scene. The camera is the enabled Camera on an active object
  /// with the highest depth (the first found among equals); without one, the active
  /// object with a FollowCamera is seen from; without that (a script has switched every
  /// camera off for a moment), the last view holds, seen from no object; before any, a view
  /// from above and behind the origin. The light is the first enabled Light on an active
  /// object, or a default sun.
  void gather(engine::Engine& engine);

  const std::vector<DrawItem>& items() const { return items_; }
  /// The enabled particle emitters on active objects, simulated up to this frame.
  const std::vector<const engine::ParticleEmitter*>& emitters() const { return emitters_; }
  const ViewPoint& viewPoint() const { return view_; }
  const SunLight& light() const { return light_; }

 private:
  void visit(engine::SceneObject& object, const Matrix4& parent);

  std::vector<DrawItem> items_;
  std::vector<const engine::ParticleEmitter*> emitters_;
  ViewPoint view_{{0, 12, -18}, engine::Quaternion::euler(30, 0, 0)};
  SunLight light_;
  bool haveCamera_ = false;
  float cameraDepth_ = 0;
  const engine::SceneObject* followCamera_ = nullptr;
  bool haveLight_ = false;
};

}  // namespace render
