#pragma once

#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
class Collider;
}

namespace game {

/// A tree of the felling task, standing in its zone: while the cutter's head ("TreeCutter")
/// stays inside, the cutting tool runs and the gas pedal is pressed; a fixed time after the
/// head first touched the zone the tree falls and the next step's controls come up. The
/// trees differ only in their column of the felling table (see TreeFellingZone.cpp).
///
/// Every stay notification starts its own run, one per physics step: the pedal input adds
/// up over the stay, and the first run fells the tree. A zone that deactivates itself ends
/// the later runs; one that only disables its collider lets each of them fell it again.
class TreeFellingZone : public engine::Script {
 public:
  // Scene data.
  /// Carries the animation controller and the audio source that run while cutting.
  engine::Ref<engine::SceneObject> cutter;
  engine::Ref<engine::SceneObject> Effect;
  /// Shown when the tree has fallen.
  engine::Ref<engine::SceneObject> Original;

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  enum class Tree { first, second, last };
  explicit TreeFellingZone(Tree tree) : tree_(tree) {}

  /// The field table all trees share, under the type name of the tree class C.
  template <class C>
  static engine::ComponentType defineTree(std::string name) {
    return engine::ComponentType::define<C>(std::move(name))
        .base(engine::Script::componentType())
        .field("cutter", &C::cutter)
        .field("Effect", &C::Effect)
        .field("Original", &C::Original)
        .done();
  }

 private:
  engine::Routine fell();
  void setCutting(bool on);

  Tree tree_;
};

}  // namespace game
