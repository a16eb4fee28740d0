#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace engine {

/// A UI slider holding a value in minValue()..maxValue(). Every change of the value goes out
/// to the listeners added in code, in the order added, then to the bindings from scene data,
/// each with the new value. Setting a value that, once clamped (and rounded), equals the
/// current one sends nothing.
class Slider : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// What the slider is for, on screen; a front end falls back on the object's name when
  /// it is empty.
  std::string caption;
  /// What the low (left) and high (right) ends of the track do ("Down", "Tip"), shown at
  /// those ends; empty shows nothing there.
  std::string lowEndText;
  std::string highEndText;

  float minValue() const { return minValue_; }
  /// Re-clamps the value, which notifies if that changes it.
  void setMinValue(float value);
  float maxValue() const { return maxValue_; }
  /// Re-clamps the value, which notifies if that changes it.
  void setMaxValue(float value);
  /// Whether the value is rounded to the nearest integer (halves away from zero), after
  /// clamping; give whole bounds with it, or a rounded bound can fall outside the range.
  bool wholeNumbers() const { return wholeNumbers_; }
  /// Rounds the value when turned on, which notifies if that changes it.
  void setWholeNumbers(bool wholeNumbers);

  /// Whether the player may drag it. Only the front end looks at this; setValue() works
  /// either way, so scripts can still move a locked slider.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  float value() const { return value_; }
  /// Clamps (between the bounds, whichever order they are in) and rounds `value`; if that
  /// changes the stored value, stores it and notifies. NaN is ignored.
  void setValue(float value);
  /// As setValue(), without notifying.
  void setValueWithoutNotify(float value);

  /// Called with the new value on every change. A listener added while a change is going
  /// out hears from the next change on; one that throws is logged and the rest still run.
  void addListener(std::function<void(float)> listener);
  /// Drops every listener added in code, including during a notification (the rest of it
  /// then goes to the bindings only). Bindings stay.
  void removeAllListeners();

  /// The scene data's bindings, fired after the listeners with the new value.
  std::vector<Binding>& bindings() { return bindings_; }
  const std::vector<Binding>& bindings() const { return bindings_; }

 private:
  using Listener = std::function<void(float)>;

  float constrained(float value) const;
  void notify(float value);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  // Shared so a listener survives removeAllListeners() while it runs.
  std::vector<std::shared_ptr<const Listener>> listeners_;
  std::uint32_t listenersCleared_ = 0;  // moves on with removeAllListeners()
  std::vector<Binding> bindings_;
};

}  // namespace engine
