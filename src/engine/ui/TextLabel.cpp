/*
 * Registers the label's text and colour as properties, so values set by name go through the same
 * setters that code calls.
 */
#include "engine/ui/TextLabel.h"

namespace engine {

const ComponentType& TextLabel::componentType() {
  static const ComponentType type = ComponentType::define<TextLabel>("TextLabel")
                                        .base(Component::componentType())
                                        .property("text", &TextLabel::setText)
                                        .property("colour", &TextLabel::setColour)
                                        .done();
  return type;
}

}  // namespace engine
