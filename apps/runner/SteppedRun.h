#pragma once

namespace runner {

/// A run that goes a frame at a time: start() once, then step() until it returns false, then
/// finish() for its exit status. FrameLoop drives it, in a loop or from a browser's
/// animation frames.
class SteppedRun {
 public:
  virtual ~SteppedRun() = default;
  /// Sets the run up; false when it cannot run (finish() then gives the status).
  virtual bool start() = 0;
  /// Runs one frame; false once the run is over.
  virtual bool step() = 0;
  /// Ends the run and returns its exit status.
  virtual int finish() = 0;
};

}  // namespace runner
