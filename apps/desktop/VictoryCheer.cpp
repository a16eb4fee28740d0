/*
 * Works out a won level's stars and draws the show from the time since it began. update() must
 * come first in a frame: it stores the clock and the panel, which the const drawing methods only
 * read. Nothing is kept per star or confetti piece: each position is worked out afresh from the
 * elapsed time and a fixed hash, so drawing the same moment twice gives the same picture.
 */
#include "desktop/VictoryCheer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "desktop/HudIcons.h"
#include "desktop/HudSkin.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "screens/Timer.h"
#include "state/GameManager.h"
#include "state/LevelInfos.h"

namespace desktop {

namespace {

/// An overshooting ease from 0 to 1 over `t` in 0..1: past 1 a little, then back.
float spring(double t) {
  // Gives 0 at t = 0, about 1.11 at t = 0.57 and exactly 1 at t = 1; kBack sets how far it
  // overshoots.
  const double x = std::clamp(t, 0.0, 1.0);
  constexpr double kBack = 1.8;
  const double u = x - 1;
  return static_cast<float>(1 + u * u * ((kBack + 1) * u + kBack));
}

/// A repeatable number in 0..1 for confetti piece `i`'s property `k`.
float noise(int i, int k) {
  std::uint32_t h =
      static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(k) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // Takes the low 16 bits, so both 0 and 1 can come out.
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// The stars of the level just won, from the time left on its clock and its limit; three
/// for a level without a clock.
int starsEarned(engine::Engine& engine) {
  const game::GameManager* manager = game::GameManager::instance.get();
  const game::LevelInfos* record = manager ? manager->selectedRecord() : nullptr;
  if (!record) return 3;
  for (const auto& object : engine.objects()) {
    const auto* timer = object->getComponent<game::Timer>();
    if (timer && object->activeInHierarchy())
      return VictoryCheer::stars(std::max(0.0f, timer->timeValue), record->timeInSeconds);
  }
  return 3;
}

}  // namespace

int VictoryCheer::stars(double timeLeft, double limit) {
  // The negated test sends a NaN limit to three stars too.
  if (!(limit > 0)) return 3;
  const double share = timeLeft / limit;
  // With 30 of 120 seconds left the share is 0.25, which still earns two: each bound belongs to
  // the higher count.
  return share >= 0.5 ? 3 : share >= 0.25 ? 2 : 1;
}

void VictoryCheer::update(engine::Engine& engine, const engine::SceneObject* panel, double now) {
  now_ = now;
  if (!panel) {
    panel_ = first_ = nullptr;
    return;
  }
  // Going straight from one panel to the next keeps start_ and stars_, so the stars do not pop
  // again.
  if (!panel_) {
    first_ = panel;
    start_ = now;
    stars_ = starsEarned(engine);
  }
  panel_ = panel;
}

float VictoryCheer::panelScale() const {
  if (!panel_ || panel_ != first_) return 1.0f;
  const double t = (now_ - start_) / kSpringSeconds;
  // Grows from half size, so the spring's overshoot peaks at about 1.06.
  return t >= 1 ? 1.0f : 0.5f + 0.5f * spring(t);
}

void VictoryCheer::drawStars(ImDrawList& list, const HudRect& panel, float scale) const {
  const float middle = (panel.x0 + panel.x1) / 2;
  for (int i = 0; i < 3; ++i) {
    const float side = static_cast<float>(i - 1);
    const float radius = kStarRadius * scale * (i == 1 ? 1.25f : 1.0f);
    const ImVec2 centre{middle + side * kStarRadius * 2.3f * scale,
                        panel.y0 - radius * 0.8f + std::abs(side) * radius * 0.35f};
    HudIcons::star(list, centre, radius, side * 0.2f, HudSkin::kStarEmpty);
    if (i >= stars_) continue;
    // The stars start 0.27, 0.57 and 0.87 seconds in, the first before the panel has settled at
    // 0.45.
    const double t = (now_ - start_ - kSpringSeconds * 0.6 - i * kStarDelay) / kStarPop;
    if (t <= 0) continue;
    HudIcons::star(list, centre, radius * spring(t), side * 0.2f, HudSkin::kStar);
  }
}

void VictoryCheer::drawConfetti(ImDrawList& list, float width, float height, float scale) const {
  const float t = static_cast<float>(now_ - start_);
  for (int i = 0; i < kConfettiPieces; ++i) {
    // Each piece starts above the window at its own time, falls at its own speed and sways.
    const float delay = noise(i, 1) * 1.2f;
    const float fall = (90 + 110 * noise(i, 2)) * scale;
    const float y = -20 * scale + (t - delay) * fall;
    // A piece falls once and is not sent round again, so the confetti runs out.
    if (t < delay || y > height + 20 * scale) continue;
    const float sway = std::sin((t + noise(i, 3) * 6.28f) * (1.5f + noise(i, 4))) * 24 * scale;
    const float x = noise(i, 5) * width + sway;
    const float spin = (t + noise(i, 6)) * (3 + 4 * noise(i, 7));
    const float w = (6 + 6 * noise(i, 8)) * scale;
    const float h = w * (0.3f + 0.4f * std::abs(std::cos(spin)));
    const ImU32 colour =
        HudSkin::kConfetti[static_cast<std::size_t>(i) % std::size(HudSkin::kConfetti)];
    const float c = std::cos(spin * 0.5f), s = std::sin(spin * 0.5f);
    // w and h are half sizes; the corners go round the edge in order, as a convex fill needs.
    const ImVec2 corners[4] = {{x + (-w * c + h * s), y + (-w * s - h * c)},
                               {x + (w * c + h * s), y + (w * s - h * c)},
                               {x + (w * c - h * s), y + (w * s + h * c)},
                               {x + (-w * c - h * s), y + (-w * s + h * c)}};
    list.AddConvexPolyFilled(corners, 4, ImGui::GetColorU32(colour));
  }
}

}  // namespace desktop
