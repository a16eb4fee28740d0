/*
 * Registers the panel's three public members by name in a type description that is built on the
 * first call and shared by later ones.
 */
#include "engine/ui/Panel.h"

namespace engine {

const ComponentType& Panel::componentType() {
  static const ComponentType type = ComponentType::define<Panel>("Panel")
                                        .base(Component::componentType())
                                        .field("title", &Panel::title)
                                        .field("background", &Panel::background)
                                        .field("modal", &Panel::modal)
                                        .done();
  return type;
}

}  // namespace engine
