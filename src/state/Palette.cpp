#include "state/Palette.h"

namespace game {

namespace {

constexpr engine::Colour kDark{0.08f, 0.1f, 0.14f, 0.85f};

constexpr Palette kStandard{
    {1.0f, 0.84f, 0.35f, 1.0f},  // warm yellow
    kDark,
    {1.0f, 0.84f, 0.35f, 0.86f},
    {0.16f, 0.62f, 0.3f, 1.0f},  // green: apart from the yellow button faces
    {0.95f, 0.3f, 0.25f, 1.0f},  // red
};

// Okabe and Ito's colours, told apart under every common colour-vision deficiency.
constexpr Palette kColourBlindSafe{
    {0.34f, 0.71f, 0.91f, 1.0f},  // sky blue
    kDark,
    {0.9f, 0.62f, 0.0f, 0.9f},   // orange
    {0.0f, 0.45f, 0.7f, 1.0f},   // blue
    {0.84f, 0.37f, 0.0f, 1.0f},  // vermilion
};

}  // namespace

const Palette& Palette::of(PaletteChoice choice) {
  return choice == PaletteChoice::ColourBlindSafe ? kColourBlindSafe : kStandard;
}

}  // namespace game
