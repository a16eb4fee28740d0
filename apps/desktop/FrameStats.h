#pragma once

#include <cstddef>
#include <vector>

namespace desktop {

/// Frame durations of a run, for the summary --frame-stats prints.
class FrameStats {
 public:
  /// One frame: how long it took and when it began on the run's clock (the time the
  /// timeline gives its events), seconds.
  struct Frame {
    double seconds = 0;
    double at = 0;
  };

  /// Room for ten minutes at 60 frames a second before the samples need more.
  FrameStats() { samples_.reserve(36'000); }

  void add(const Frame& frame);
  std::size_t count() const { return samples_.size(); }
  /// Mean duration, seconds; 0 with no frames.
  double mean() const;
  /// The duration that 99% of frames are at or under (nearest rank), seconds; 0 with no
  /// frames.
  double percentile99() const;
  /// The longest frame (the first of equals); zeros with no frames.
  const Frame& slowest() const { return slowest_; }

 private:
  std::vector<double> samples_;
  Frame slowest_;
};

}  // namespace desktop
