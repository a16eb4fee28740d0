#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Posed.h"

namespace engine {

/// A hydraulic ram between two joints, drawn by two renderers: the cylinder on this
/// object, pinned where the object sits on its parent, and the rod on the child `rod`,
/// pinned at the anchor object `end` on the other joint. Posed before each drawn frame, it
/// turns this object to aim along its parent's level at `end`, puts the rod at `end` aimed
/// back, and stretches both renderers along their Z axis to their share of the pins'
/// distance, so the two pieces overlap where the rod slides into the cylinder. Both objects
/// are unscaled. Only the renderers' length and the two transforms change; nothing is
/// allocated.
class HydraulicRam : public Posed {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Where the rod pins, on the joint the ram pushes.
  Ref<SceneObject> end;
  /// The rod's object, a child of this one.
  Ref<SceneObject> rod;
  /// The part of the pins' distance the cylinder covers from its pin, and the rod from
  /// its; together more than one, so the rod always reaches into the cylinder.
  float cylinderShare = 0.6f;
  float rodShare = 0.6f;

  /// Aims and stretches the ram to where its pins are now.
  void pose() override;
};

}  // namespace engine
