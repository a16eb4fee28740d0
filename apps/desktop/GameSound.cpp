/*
 * Feeds the audio output once a frame with the engine's audio system and at most one loop for the
 * driven car. The output is made on the first frame that has content, and the loop's clip is
 * looked up only then.
 */
#include "desktop/GameSound.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleKit.h"

namespace desktop {

namespace {

constexpr float kIdleRate = 0.7f;
constexpr float kRateAtTopSpeed = 1.5f;
constexpr float kEngineGain = 0.35f;

}  // namespace

void GameSound::publish(engine::Engine& engine) {
  if (!output_) {
    const engine::Content* content = engine::SceneManager::of(engine).content();
    if (!content) return;
    output_.emplace(content->assets(), engine.errorLog());
    loops_[0].clip = output_->clips().find("engineLoop");
  }
  // Stays empty without a driven car or with its engine off, so no loop is published.
  std::span<const sound::FrontEndLoop> loops;
  const engine::CarController* car = engine::VehicleKit::of(engine).driven();
  if (car && car->engineRunning()) {
    // Reversing counts like driving forward, and the cap holds the rate at 1.5 beyond top speed.
    // At half of top speed it is 0.7 + 0.8 * 0.5 = 1.1.
    const float speed = std::min(1.0f, std::fabs(car->forwardSpeed()) / car->topSpeed);
    loops_[0].gain = kEngineGain;
    loops_[0].rate = kIdleRate + (kRateAtTopSpeed - kIdleRate) * speed;
    loops = loops_;
  }
  output_->publish(engine::AudioSystem::of(engine), loops);
}

}  // namespace desktop
