#pragma once

#include <string>
#include <utility>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace engine {

/// A line of UI text, drawn by the HUD front end.
class TextLabel : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  /// White unless set.
  Colour colour() const { return colour_; }
  void setColour(Colour colour) { colour_ = colour; }

 private:
  std::string text_;
  Colour colour_ = Colour::white();
};

}  // namespace engine
