#pragma once

#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace engine {

/// Marks an object as a screen panel (pause, victory, loading...): front ends draw it as a
/// page of the HUD and the headless timeline reports when one is shown.
class Panel : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  /// Heading a front end may show; empty for none.
  std::string title;
  /// Fill behind the page; a see-through page (alpha 0) only groups what is on it.
  Colour background{0.08f, 0.1f, 0.14f, 0.82f};
  /// While shown, the page has the player's whole attention: nothing else takes clicks,
  /// drags or touches (see InputCover).
  bool modal = false;
};

}  // namespace engine
