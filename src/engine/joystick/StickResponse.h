#pragma once

namespace engine {

/// How a player likes one stick to answer. Sensitivity bends the travel: above 1 a given
/// reading takes less push, below 1 more, and full travel always reads full, so a rig that
/// acts past a threshold still acts at every setting. The vertical axis can be turned
/// upside down.
struct StickResponse {
  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2.0f;

  float sensitivity = 1.0f;
  bool invertVertical = false;

  /// What a rig reads for a stick at `raw` (-1..1) across.
  float horizontal(float raw) const;
  /// What a rig reads for a stick at `raw` (-1..1) up.
  float vertical(float raw) const;

  bool operator==(const StickResponse&) const = default;
};

}  // namespace engine
