#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace render {

class SceneView;

/// Watches where the frames are seen from and keeps every stretch of more than one frame in
/// which the eye was buried: inside a drawn shape or a solid collider, or under the ground
/// (something solid above it and nothing below). From there the screen shows the inside of
/// one polygon, or nothing; a single frame of it (a cut between two shots) goes unseen.
class CameraClearance {
 public:
  /// A stretch of consecutive buried frames.
  struct Fault {
    std::string camera;  // the path of the object seen from, or "(held view)"
    std::string where;   // "inside PATH" or "under PATH"
    double from = 0;     // the times of its first and last frames
    double to = 0;
    int frames = 0;
  };

  /// Checks the frame just gathered into `view`, at `time` (seconds, for the faults).
  void observe(engine::Engine& engine, const SceneView& view, double time);

  /// The stretches so far, the one going on included once it has lasted two frames.
  const std::vector<Fault>& faults() const { return faults_; }

  /// What buries the eye of `view`: "inside PATH" of the drawn shape or solid collider it
  /// lies in, or "under PATH" of the collider above it when nothing solid lies below;
  /// nothing when the eye is clear.
  static std::optional<std::string> obstruction(engine::Engine& engine, const SceneView& view);

 private:
  std::vector<Fault> faults_;
  std::optional<Fault> current_;  // the stretch going on
};

}  // namespace render
