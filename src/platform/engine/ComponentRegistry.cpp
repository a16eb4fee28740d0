/*
 * Keeps a list of component types by address and finds them by name with a linear search. The
 * registry does not own the types, so each must outlive it, as the static ones inside
 * Button::componentType() and Camera::componentType() can.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/engine/AnimationController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Panel.h"
#include "platform/engine/Slider.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/UiRect.h"

namespace engine {

bool ComponentRegistry::add(const ComponentType& type) {
  // Identity is the address, not the contents: two separate definitions both called "Button"
  // clash, and the first one added stays.
  if (const ComponentType* existing = find(type.name())) return existing == &type;
  types_.push_back(&type);
  return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (const ComponentType* type : types_) {
    if (type->name() == name) return type;
  }
  return nullptr;
}

std::string ComponentRegistry::names() const {
  std::string text;
  for (const ComponentType* type : types_) {
    text += text.empty() ? "" : ", ";
    text += type->name();
  }
  return text;
}

// A name belongs to the first type added under it, so once this has run, another type called
// "Button" is refused.
void registerEngineComponents(ComponentRegistry& registry) {
  registry.add(AnimationController::componentType());
  registry.add(AudioSource::componentType());
  registry.add(Button::componentType());
  registry.add(Camera::componentType());
  registry.add(Light::componentType());
  registry.add(MeshRenderer::componentType());
  registry.add(Panel::componentType());
  registry.add(Slider::componentType());
  registry.add(TextLabel::componentType());
  registry.add(UiRect::componentType());
}

}  // namespace engine
