#pragma once

#include "desktop/HudLayout.h"
#include "desktop/ScreenOverlay.h"
#include "sdk/consent/ConsentAnswer.h"

namespace engine {
class Engine;
}

namespace runner {
class ConsentForm;
}

namespace desktop {

/// The consent form, while the consent service shows it, as a dialog over the window with
/// its two choices; a click answers the form as the player.
class ConsentDialog : public ScreenOverlay {
 public:
  /// Follows `form` (none: nothing to show), answered for the game of `engine` (none: not
  /// recorded). Main thread, once a frame before draw().
  void update(runner::ConsentForm* form, engine::Engine* engine = nullptr);

  bool coversHud() const override { return open_; }
  void draw(float width, float height, float scale) override;

  /// Where the button giving `answer` sits in a `width`×`height` window at `scale`.
  static HudRect choiceRect(consentsdk::ConsentAnswer answer, float width, float height,
                            float scale);

 private:
  runner::ConsentForm* form_ = nullptr;
  engine::Engine* engine_ = nullptr;
  bool open_ = false;
};

}  // namespace desktop
