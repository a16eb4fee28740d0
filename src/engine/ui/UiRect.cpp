/*
 * Registers the four layout values as plain fields of the component's shared type description;
 * they are written directly, with no setter to check that a minimum lies below its maximum.
 */
#include "engine/ui/UiRect.h"

namespace engine {

const ComponentType& UiRect::componentType() {
  static const ComponentType type = ComponentType::define<UiRect>("UiRect")
                                        .base(Component::componentType())
                                        .field("anchorMin", &UiRect::anchorMin)
                                        .field("anchorMax", &UiRect::anchorMax)
                                        .field("offsetMin", &UiRect::offsetMin)
                                        .field("offsetMax", &UiRect::offsetMax)
                                        .done();
  return type;
}

}  // namespace engine
