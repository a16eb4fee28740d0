/*
 * Adds the engine's animation, audio, graphics and UI component types to a registry that the
 * caller owns.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/HydraulicRam.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Adds only what is listed, so a new engine component needs both its include above and a line
// here. The lines run alphabetically by class name, which makes a gap easy to spot. Game scripts
// such as UmpManager are not among them.
void registerEngineComponents(ComponentRegistry& registry) {
  registry.add(AnimationController::componentType());
  registry.add(AudioSource::componentType());
  registry.add(Button::componentType());
  registry.add(Camera::componentType());
  registry.add(HydraulicRam::componentType());
  registry.add(Light::componentType());
  registry.add(MeshRenderer::componentType());
  registry.add(ParticleEmitter::componentType());
  registry.add(Panel::componentType());
  registry.add(Slider::componentType());
  registry.add(TextLabel::componentType());
  registry.add(UiRect::componentType());
}

}  // namespace engine
