#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Particle.h"
#include "engine/graphics/Posed.h"
#include "engine/graphics/VisualRandom.h"

namespace engine {

/// What each particle looks like: a soft round puff (dust, smoke), a small hot streak of
/// light (sparks), or a leaf.
enum class ParticleSprite { Soft, Spark, Leaf };

template <>
struct EnumNames<ParticleSprite> {
  static constexpr std::string_view typeName = "particle sprite";
  static constexpr std::pair<std::string_view, ParticleSprite> values[] = {
      {"soft", ParticleSprite::Soft},
      {"spark", ParticleSprite::Spark},
      {"leaf", ParticleSprite::Leaf},
  };
};

/// How particles mix with what is behind them: laid over it by their alpha (dust,
/// concrete), or added to it (sparks, which glow and need no order).
enum class ParticleBlend { Alpha, Additive };

template <>
struct EnumNames<ParticleBlend> {
  static constexpr std::string_view typeName = "particle blend";
  static constexpr std::pair<std::string_view, ParticleBlend> values[] = {
      {"alpha", ParticleBlend::Alpha},
      {"additive", ParticleBlend::Additive},
  };
};

/// Where `ratePerMetre` measures the metres its object moves: in the world (dust behind
/// wheels, by speed), or on the topmost object it is part of (a tipping bed's lip, which
/// moves on the truck as the bed tips, not as the truck drives).
enum class ParticleMotion { World, Root };

template <>
struct EnumNames<ParticleMotion> {
  static constexpr std::string_view typeName = "particle motion";
  static constexpr std::pair<std::string_view, ParticleMotion> values[] = {
      {"world", ParticleMotion::World},
      {"root", ParticleMotion::Root},
  };
};

/// Sends out particles from its object: `rate` a second, `ratePerMetre` for each metre the
/// object moves (see `movedOn`) and `burst` at once whenever it starts. They
/// start anywhere in the box `area` round the object (stretched by the object's scale),
/// fly along its Y axis within `spread` degrees at up to `speed`, fall by `gravity` (a
/// negative gravity rises, like smoke), slow by `drag`, and live up to `lifetime` seconds
/// while their size goes from `startSize` to `endSize` and their colour (with its alpha,
/// to fade) from `startColour` to `endColour`. Sizes and speeds grow with the largest part
/// of the object's world scale, so a clip that scales the object grows its cloud; clips can
/// also drive the numbers themselves (see AnimationTrack). `emitting` false lets the live
/// particles finish.
///
/// Purely visual: simulated just before a frame is drawn (see Posed), by the game's scaled
/// time, so a paused game freezes the particles and a run that draws nothing never spends
/// a moment on them. Its random numbers are its own, and follow from the object's place in
/// the scene, so every run shows the same particles. Particles live in a pool of
/// `maxParticles`, made once: while it is full, new particles are not made, and nothing
/// is allocated frame to frame. When the object was not drawn for a while (it was
/// inactive), the emitter starts afresh.
///
/// Scene data: {"type": "ParticleEmitter", "rate": 30, "lifetime": 2, "speed": 1.5,
/// "spread": 35, "gravity": -0.3, "startSize": 0.4, "endSize": 2, "startColour": [0.8, 0.7,
/// 0.5, 0.7], "endColour": [0.8, 0.7, 0.5, 0], "sprite": "soft"}
class ParticleEmitter : public Posed {
 public:
  ENGINE_COMPONENT_TYPE()

  /// The largest pool an emitter may have.
  static constexpr int kMaxParticles = 4096;
  /// A longer pause between two drawn frames than this starts the emitter afresh.
  static constexpr double kRestartGap = 0.5;
  /// Longer steps are cut to this, so a stall does not throw particles far.
  static constexpr float kLongestStep = 0.1f;

  bool emitting = true;
  float rate = 10.0f;
  float ratePerMetre = 0.0f;
  int burst = 0;
  int maxParticles = 64;
  float lifetime = 2.0f;
  float speed = 1.0f;
  float spread = 30.0f;
  float gravity = 0.0f;
  float drag = 0.0f;
  float startSize = 0.3f;
  float endSize = 1.0f;
  /// Up to this many degrees a second, either way, each particle's sprite turns.
  float spin = 0.0f;
  Colour startColour{1.0f, 1.0f, 1.0f, 1.0f};
  Colour endColour{1.0f, 1.0f, 1.0f, 0.0f};
  Vector3 area;
  ParticleSprite sprite = ParticleSprite::Soft;
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleMotion movedOn = ParticleMotion::World;

  /// Moves the particles on to the game's time now, then emits.
  void pose() override;
  /// Moves the live particles on by `seconds`, drops those at the end of their life, then
  /// emits what the time, the distance moved and a start call for.
  void simulate(float seconds);
  /// Drops every particle; the next step starts afresh (a burst, no distance moved).
  void restart();

  std::span<const Particle> particles() const { return {pool_.data(), live_}; }
  /// How many particles the pool holds (0 before the first step).
  std::size_t capacity() const { return pool_.size(); }
  float sizeOf(const Particle& p) const;
  Colour colourOf(const Particle& p) const;

 protected:
  void enabledChanged() override { restart(); }

 private:
  void age(float seconds);
  void emit(int count, Vector3 from, Vector3 to);
  /// Where the object is, as `movedOn` measures it.
  Vector3 measuredPosition() const;

  std::vector<Particle> pool_;
  std::size_t live_ = 0;
  float owed_ = 0.0f;  // particles due but not yet made, a fraction of one
  Vector3 lastPosition_;
  Vector3 lastMeasured_;
  bool started_ = false;
  double lastTime_ = 0.0;
  bool posedBefore_ = false;
  VisualRandom random_;
};

}  // namespace engine
