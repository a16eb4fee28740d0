#include "engine/scene/ComponentRegistry.h"

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

bool ComponentRegistry::add(const ComponentType& type) {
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
