/*
 * Keeps a pool of particles whose first live_ entries are alive, and moves it on in steps of game
 * time. pose() works out the time since the last drawn frame, restarts after a gap and calls
 * simulate(), which ages the live particles, adds up what time, distance and a start owe, and has
 * emit() fill free slots. Readers then take the live span and ask sizeOf() and colourOf() for each
 * particle's look. The started_ flag ties the steps together: while it is false, a step counts no
 * distance and adds the burst.
 */
#include "engine/graphics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

float largest(Vector3 v) {
  // The absolute values let a mirrored object count by its size: a scale of (-3, 1, 2) gives 3.
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

/// The same for the same text in every run (FNV-1a).
std::uint64_t hashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the hash
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

}  // namespace

const ComponentType& ParticleEmitter::componentType() {
  // Built on the first call and shared from then on. Two lower bounds matter below: a lifetime
  // above 0 keeps age / lifetime defined, and maxParticles is cast to an unsigned size, so it must
  // not be negative.
  static const ComponentType type =
      ComponentType::define<ParticleEmitter>("ParticleEmitter")
          .base(Component::componentType())
          .field("emitting", &ParticleEmitter::emitting)
          .number("rate", &ParticleEmitter::rate, 0.0f, 2000.0f)
          .number("ratePerMetre", &ParticleEmitter::ratePerMetre, 0.0f, 500.0f)
          .field("burst", &ParticleEmitter::burst, 0, kMaxParticles)
          .field("maxParticles", &ParticleEmitter::maxParticles, 1, kMaxParticles)
          .number("lifetime", &ParticleEmitter::lifetime, 0.05f, 60.0f)
          .number("speed", &ParticleEmitter::speed, 0.0f, 100.0f)
          .number("spread", &ParticleEmitter::spread, 0.0f, 180.0f)
          .number("gravity", &ParticleEmitter::gravity, -100.0f, 100.0f)
          .number("drag", &ParticleEmitter::drag, 0.0f, 50.0f)
          .number("startSize", &ParticleEmitter::startSize, 0.0f, 100.0f)
          .number("endSize", &ParticleEmitter::endSize, 0.0f, 100.0f)
          .number("spin", &ParticleEmitter::spin, 0.0f, 3600.0f)
          .field("startColour", &ParticleEmitter::startColour)
          .field("endColour", &ParticleEmitter::endColour)
          .field("area", &ParticleEmitter::area)
          .field("sprite", &ParticleEmitter::sprite)
          .field("blend", &ParticleEmitter::blend)
          .field("movedOn", &ParticleEmitter::movedOn)
          .done();
  return type;
}

void ParticleEmitter::pose() {
  const double now = engine().time().time();
  const double gap = now - lastTime_;
  if (!posedBefore_ || gap < 0.0 || gap > kRestartGap) restart();
  posedBefore_ = true;
  lastTime_ = now;
  // After a restart the gap spans time the emitter was not running, so the first step takes 0
  // seconds and yields the burst alone.
  simulate(started_ ? static_cast<float>(gap) : 0.0f);
}

void ParticleEmitter::restart() {
  // Only the count is reset: the pool keeps its memory and random_ goes on from where it was.
  live_ = 0;
  owed_ = 0.0f;
  started_ = false;
}

void ParticleEmitter::simulate(float seconds) {
  // The one allocation: the pool, on the first step or when the data asks for another size.
  // The numbers follow from the object's place in the scene, so every run looks the same.
  if (pool_.size() != static_cast<std::size_t>(maxParticles)) {
    pool_.assign(static_cast<std::size_t>(maxParticles), Particle{});
    live_ = 0;
    random_ = VisualRandom(hashOf(sceneObject().path()));
  }
  seconds = std::clamp(seconds, 0.0f, kLongestStep);
  // Ageing comes before emitting, so new particles are not aged in the step that makes them and
  // the slots of dead ones are free again.
  age(seconds);
  const Vector3 here = transform().position();
  const Vector3 from = started_ ? lastPosition_ : here;
  const Vector3 measured = measuredPosition();
  const float moved = started_ ? (measured - lastMeasured_).length() : 0.0f;
  lastMeasured_ = measured;
  if (emitting) {
    owed_ += rate * seconds + ratePerMetre * moved;
    if (!started_) owed_ += static_cast<float>(burst);
    // Only whole particles are made and the fraction is carried over. At rate 30 and steps of 0.05
    // s, the first step owes 1.5, makes 1 and keeps 0.5; the next owes 2 and makes 2.
    const float whole = std::floor(owed_);
    owed_ -= whole;
    emit(static_cast<int>(whole), from, here);
  }
  // Both last positions are updated even while emitting is false, so switching it on does not
  // count the distance covered meanwhile.
  lastPosition_ = here;
  started_ = true;
}

Vector3 ParticleEmitter::measuredPosition() const {
  const Transform& t = transform();
  if (movedOn == ParticleMotion::World) return t.position();
  const Transform* root = &t;
  while (root->parent())
    root = root->parent();
  // The topmost object cannot move relative to itself, so an emitter on it measures no distance
  // under Root.
  return root == &t ? Vector3{} : root->inverseTransformPoint(t.position());
}

void ParticleEmitter::age(float seconds) {
  if (seconds <= 0.0f) return;
  // Held at 0 because a strong drag would otherwise reverse the velocity: drag 50 over 0.1 s gives
  // 1 - 5 = -4.
  const float keep = std::max(0.0f, 1.0f - drag * seconds);
  for (std::size_t i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap, and i stays put so that it is aged too. This keeps
      // the live ones contiguous but not in order of birth.
      p = pool_[--live_];
      continue;
    }
    p.velocity.y -= gravity * seconds;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * seconds;
    p.angle += p.spin * seconds;
    ++i;
  }
}

void ParticleEmitter::emit(int count, Vector3 from, Vector3 to) {
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  const float size = largest(scale);
  // Beyond what the pool holds, particles are not made (nor owed).
  const std::size_t room = pool_.size() - live_;
  const std::size_t made = std::min(room, static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < made; ++i) {
    Particle& p = pool_[live_++];
    // Spread along the way moved since the last step, so a fast machine leaves a trail.
    const Vector3 start = from + (to - from) * random_.unit();
    p.position = start + rotation * scaled(random_.inBox(area), scale);
    p.velocity = rotation * random_.inCone(spread) * (speed * size * random_.between(0.5f, 1.0f));
    p.age = 0.0f;
    p.lifetime = lifetime * random_.between(0.75f, 1.0f);
    p.scale = size;
    p.angle = random_.between(0.0f, 360.0f);
    p.spin = random_.between(-spin, spin);
  }
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  // A live particle has age < lifetime, so the fraction stays below 1. Halfway from 0.3 to 1.0
  // gives 0.65, times the scale at birth.
  return lerp(startSize, endSize, p.age / p.lifetime) * p.scale;
}

Colour ParticleEmitter::colourOf(const Particle& p) const {
  const float t = p.age / p.lifetime;
  return {lerp(startColour.r, endColour.r, t), lerp(startColour.g, endColour.g, t),
          lerp(startColour.b, endColour.b, t), lerp(startColour.a, endColour.a, t)};
}

}  // namespace engine
