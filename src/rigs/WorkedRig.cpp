/*
 * Supplies what rigs share: a default of no stick labels, the test for a usable slider, and
 * registration on attaching.
 */
#include "rigs/WorkedRig.h"

#include "rigs/WorkedRigs.h"

namespace game {

const char* WorkedRig::stickLabel(std::string_view, StickDirection) const {
  return nullptr;
}

bool WorkedRig::shownToWork(const engine::Ref<engine::Slider>& slider) {
  const engine::Slider* s = slider.get();
  return s && s->isActiveAndEnabled() && s->interactable();
}

void WorkedRig::attached() {
  WorkedRigs::of(engine()).add(*this);
}

}  // namespace game
