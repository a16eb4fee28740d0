/*
 * Keeps a slider's value within its bounds and announces changes. The setters for the bounds and
 * for rounding pass the current value through setValue() again, so a tighter rule takes effect at
 * once. The "value" property is bound to the silent setter, while the "setValue" operation
 * notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

const ComponentType& Slider::componentType() {
  static const ComponentType type = ComponentType::define<Slider>("Slider")
                                        .base(Component::componentType())
                                        .field("caption", &Slider::caption)
                                        .field("lowEndText", &Slider::lowEndText)
                                        .field("highEndText", &Slider::highEndText)
                                        .property("minValue", &Slider::setMinValue)
                                        .property("maxValue", &Slider::setMaxValue)
                                        .property("wholeNumbers", &Slider::setWholeNumbers)
                                        .property("interactable", &Slider::setInteractable)
                                        .property("value", &Slider::setValueWithoutNotify)
                                        .field("onValueChanged", &Slider::bindings_)
                                        .operation("setValue", &Slider::setValue)
                                        .done();
  return type;
}

void Slider::setMinValue(float value) {
  if (value == minValue_) return;
  minValue_ = value;
  setValue(value_);
}

void Slider::setMaxValue(float value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  setValue(value_);
}

void Slider::setWholeNumbers(bool wholeNumbers) {
  if (wholeNumbers == wholeNumbers_) return;
  wholeNumbers_ = wholeNumbers;
  setValue(value_);
}

float Slider::constrained(float value) const {
  // std::clamp needs low <= high, so the bounds are sorted first: a minimum of 10 and a maximum of
  // 0 still give 0..10.
  const auto [low, high] = std::minmax(minValue_, maxValue_);
  const float clamped = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::setValue(float value) {
  // NaN would pass through the clamp and compare unequal to the stored value, so it would be kept
  // and sent out.
  if (std::isnan(value)) return;
  const float next = constrained(value);
  if (next == value_) return;
  // Stored before notifying, so a listener that calls value() reads the new value.
  value_ = next;
  notify(next);
}

// Clamps to the bounds in force now, so set those first: with the default maximum of 1, a 5 is
// stored as 1, and raising the maximum later does not bring it back.
void Slider::setValueWithoutNotify(float value) {
  if (!std::isnan(value)) value_ = constrained(value);
}

void Slider::addListener(std::function<void(float)> listener) {
  listeners_.push_back(std::make_shared<const Listener>(std::move(listener)));
}

void Slider::removeAllListeners() {
  listeners_.clear();
  ++listenersCleared_;
}

void Slider::notify(float value) {
  const std::size_t count = listeners_.size();
  // The size alone cannot reveal a clear: if the first of two listeners clears the list and adds
  // two, the size is still 2, but the counter has moved and the loop stops.
  const std::uint32_t cleared = listenersCleared_;
  for (std::size_t i = 0; i < count && cleared == listenersCleared_; ++i) {
    const std::shared_ptr<const Listener> listener = listeners_[i];
    engine().guard(*this, "value-changed listener", [&] { (*listener)(value); });
  }
  // By index: an operation may add bindings.
  for (std::size_t i = 0; i < bindings_.size(); ++i)
    bindings_[i].fire(*this, value);
}

}  // namespace engine
