#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A component that only changes how its object looks (a ram between two joints, a
/// turning wheel). The PoseSystem poses it just before a frame is drawn, after the scripts,
/// animations and routines have moved everything else, so a run that draws nothing never
/// spends a moment on it, and the physics and the game never see what it does.
class Posed : public Component {
 public:
  /// Sets the object's look for the frame about to be drawn.
  virtual void pose() = 0;

 protected:
  void attached() override;
};

}  // namespace engine
