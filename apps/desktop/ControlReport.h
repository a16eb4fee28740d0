#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "desktop/HudInput.h"
#include "desktop/HudLayout.h"

namespace engine {
class Engine;
}

namespace desktop {

/// For a test that works the on-screen controls from outside the program, as a browser
/// test does with touches: after each drawn frame, says what changed since the last, one
/// line each, all starting "controls: ":
///   `controls: at NAME x0,y0,x1,y1; ...` where the held controls (joysticks by their
///       names, the pedals and driving keys by their ids) and a closable full-screen ad's
///       close button ("ad-close") are, in window pixels, or `controls: at none`;
///   `controls: sticks NAME x,y; ...` what those joysticks read;
///   `controls: tool x,y,z turned a,b,c` where the worked machine's tool is and how it is
///       turned (Euler degrees) in the machine's own frame, which only its joints change
///       (or `none`);
///   `controls: vehicle x,y,z` where the driven vehicle is (or `none`).
class ControlReport {
 public:
  explicit ControlReport(std::ostream& out) : out_(out) {}

  void report(engine::Engine& engine, std::span<const HudInput::Place> places,
              const std::optional<HudRect>& adClose);

 private:
  /// Writes `now` when it differs from `last`, which then becomes it.
  void say(std::string& last, const std::string& now);

  std::ostream& out_;
  std::string places_, sticks_, tool_, vehicle_;
};

}  // namespace desktop
