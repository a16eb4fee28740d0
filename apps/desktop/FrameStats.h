#pragma once

#include <cstddef>
#include <vector>

namespace desktop {

/// Frame durations of a run, for the summary --frame-stats prints.
class FrameStats {
 public:
  void add(double seconds) { samples_.push_back(seconds); }
  std::size_t count() const { return samples_.size(); }
  /// Mean duration, seconds; 0 with no frames.
  double mean() const;
  /// The duration that 99% of frames are at or under (nearest rank), seconds; 0 with no
  /// frames.
  double percentile99() const;

 private:
  std::vector<double> samples_;
};

}  // namespace desktop
