#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputCover.h"

namespace engine {

const ComponentType& Button::componentType() {
  static const ComponentType type = ComponentType::define<Button>("Button")
                                        .base(Component::componentType())
                                        .property("interactable", &Button::setInteractable)
                                        .field("caption", &Button::caption)
                                        .field("icon", &Button::icon)
                                        .field("picture", &Button::picture)
                                        .field("onClick", &Button::clickBindings_)
                                        .done();
  return type;
}

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // A button under a modal page is out of reach, and once a scene switch is asked for, the
  // outgoing scene's buttons act no more (a second tap on Next must not skip a level).
  if (engine::SceneManager::of(engine()).switchPending() ||
      !InputCover::reachable(engine(), sceneObject()))
    return false;
  const std::size_t count = listeners_.size();
  const std::uint32_t cleared = listenersCleared_;
  for (std::size_t i = 0; i < count && cleared == listenersCleared_; ++i) {
    const std::shared_ptr<const Listener> listener = listeners_[i];
    engine().guard(*this, "click listener", [&] { (*listener)(); });
  }
  // By index: an operation may add bindings.
  for (std::size_t i = 0; i < clickBindings_.size(); ++i) {
    clickBindings_[i].fire(*this, std::nullopt);
  }
  return true;
}

void Button::addListener(std::function<void()> listener) {
  listeners_.push_back(std::make_shared<const Listener>(std::move(listener)));
}

void Button::removeAllListeners() {
  listeners_.clear();
  ++listenersCleared_;
}

}  // namespace engine
