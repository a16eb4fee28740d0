/*
 * Enables the patch's animation controller when a "Bucket" collider enters and disables it when
 * one leaves, with no state kept between the two.
 */
#include "missions/road/PicRoad.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

const engine::ComponentType& PicRoad::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<PicRoad>("PicRoad")
                                                .base(engine::Script::componentType())
                                                .field("roadAnimator", &PicRoad::roadAnimator)
                                                .done();
  return type;
}

void PicRoad::onTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().compareTag("Bucket")) roadAnimator->setEnabled(true);
}

// The tag is checked here too, so another collider leaving cannot stop the animation under the
// bucket.
void PicRoad::onTriggerExit(engine::Collider& other) {
  if (other.sceneObject().compareTag("Bucket")) roadAnimator->setEnabled(false);
}

}  // namespace game
