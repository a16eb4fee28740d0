#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/ui/Slider.h"
#include "rigs/StickDirection.h"

namespace game {

/// A machine whose arm the player works from on-screen controls: it says what each push of
/// its joysticks does and which part does the work, so the HUD can label the sticks and the
/// work view can frame the tool. Every rig registers itself with WorkedRigs as it attaches.
class WorkedRig : public engine::Script {
 public:
  /// What pushing `joystick` towards `direction` does on this machine ("Boom up"), or
  /// nullptr when that push moves nothing here.
  virtual const char* stickLabel(std::string_view joystick, StickDirection direction) const;
  /// Whether all of this rig's controls are on screen now, so the player is working it.
  virtual bool controlsShown() const = 0;
  /// The part that does the work: the bucket, the claw, the bed.
  virtual engine::SceneObject* tool() const = 0;

 protected:
  void attached() override;
  /// Whether `slider` is on screen for the player to drag.
  static bool shownToWork(const engine::Ref<engine::Slider>& slider);
};

}  // namespace game
