/*
 * Implements what components share: a creation number, the enabled flag, and shortcuts that reach
 * the engine's scheduler and error log through the owning object. Most calls go through object_,
 * which is null until the component is attached, so a constructor must not use them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

std::uint64_t nextSequence = 0;

}  // namespace

Component::Component() : sequence_(nextSequence++) {}

Component::~Component() = default;

const ComponentType& Component::componentType() {
  static const ComponentType type = ComponentType::define<Component>("Component")
                                        .property("enabled", &Component::setEnabled)
                                        .done();
  return type;
}

Transform& Component::transform() const {
  return object_->transform();
}

Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool enabled) {
  // Setting the current value again returns here, so enabledChanged() hears real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  enabledChanged();
}

bool Component::isActiveAndEnabled() const {
  // Reads the object's state at each call; the enabled flag itself is unaffected by deactivation.
  return enabled_ && object_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) {
  engine().scheduler().start(*this, std::move(routine));
}

void Component::invoke(std::string_view operation, double delay) {
  engine().scheduler().invoke(*this, operation, delay, 0.0);
}

void Component::invokeRepeating(std::string_view operation, double delay, double period) {
  // A period of 0 is what invoke() passes for a single call, so a bad period is logged and the
  // first call still goes ahead.
  if (period <= 0.0) {
    logError("invokeRepeating of '" + std::string(operation) + "' on " + type().name() +
             " needs a period above 0; it runs once");
  }
  engine().scheduler().invoke(*this, operation, delay, period);
}

void Component::cancelInvoke() {
  engine().scheduler().cancelInvokes(*this);
}

bool Component::isInvoking() const {
  return pendingInvokes_ > 0;
}

void Component::logError(std::string_view message) const {
  engine().errorLog().error(message);
}

}  // namespace engine
