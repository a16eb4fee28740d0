#pragma once

#include <string>

namespace engine {

/// A sound asset: what a source plays. Created by content code, which keeps it alive for as
/// long as any AudioSource points at it; front ends map the name to actual sample data.
class AudioClip {
 public:
  /// Throws std::invalid_argument unless `lengthSeconds` is finite and above 0.
  AudioClip(std::string name, double lengthSeconds);

  const std::string& name() const { return name_; }
  /// Duration of one play-through in seconds, above 0.
  double length() const { return length_; }

 private:
  std::string name_;
  double length_;
};

}  // namespace engine
