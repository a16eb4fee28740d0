/*
 * Stores every frame's duration and works out the mean and 99th percentile on request, while the
 * slowest frame is kept up to date as frames arrive.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace desktop {

void FrameStats::add(const Frame& frame) {
  if (samples_.empty() || frame.seconds > slowest_.seconds) slowest_ = frame;
  samples_.push_back(frame.seconds);
}

double FrameStats::mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) /
         static_cast<double>(samples_.size());
}

double FrameStats::percentile99() const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  // Ranks count from 1, hence the minus one below: 50 samples give 49.5, rank 50, index 49.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
  const auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
  std::nth_element(sorted.begin(), nth, sorted.end());
  return *nth;
}

}  // namespace desktop
