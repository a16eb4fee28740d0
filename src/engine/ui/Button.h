#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace engine {

/// A picture a front end draws on a button in place of its caption.
enum class ButtonIcon { None, Pause, WorkView };

template <>
struct EnumNames<ButtonIcon> {
  static constexpr std::string_view typeName = "button icon";
  static constexpr std::pair<std::string_view, ButtonIcon> values[] = {
      {"none", ButtonIcon::None}, {"pause", ButtonIcon::Pause}, {"workView", ButtonIcon::WorkView}};
};

/// A UI button. A click goes out to the listeners added in code, in the order added, then
/// to the bindings from scene data.
class Button : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// What the button says on screen; a front end falls back on the object's name when
  /// it is empty.
  std::string caption;
  /// Drawn in place of the caption where the front end has pictures (the caption still
  /// names the button to input scripts and screen readers).
  ButtonIcon icon = ButtonIcon::None;
  /// A picture file in the content folder (a PNG, "pictures/levels/bridge-0.png") that a
  /// front end with a window shows on the button's face, the caption over it; empty for
  /// none. Headless runs never read it.
  std::string picture;

  /// Whether it can be clicked; the front end greys it out when not.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }

  /// Clicks the button, unless it is not interactable, disabled or on an object not active
  /// in the hierarchy (nothing can click a hidden button). Returns whether it fired.
  bool click();

  /// Called on every click. A listener added during a click hears from the next one on; one
  /// that throws is logged and the rest still run.
  void addListener(std::function<void()> listener);
  /// Drops every listener added in code, including during a click (the rest of it then goes
  /// to the bindings only). Bindings stay.
  void removeAllListeners();

  /// The scene data's bindings, fired after the listeners, with no event value.
  std::vector<Binding>& clickBindings() { return clickBindings_; }
  const std::vector<Binding>& clickBindings() const { return clickBindings_; }

 private:
  using Listener = std::function<void()>;

  bool interactable_ = true;
  // Shared so a listener survives removeAllListeners() while it runs.
  std::vector<std::shared_ptr<const Listener>> listeners_;
  std::uint32_t listenersCleared_ = 0;  // moves on with removeAllListeners()
  std::vector<Binding> clickBindings_;
};

}  // namespace engine
