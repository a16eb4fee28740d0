#pragma once

#include <imgui.h>

#include <span>

#include "desktop/HudLayout.h"

namespace desktop {

/// The HUD's look, in this one place: every colour and size its panels, buttons, sliders,
/// on-screen controls and celebrations are drawn with. Bright faces and dark, nearly opaque
/// pages keep everything readable over the 3-D scene and in sunlight. The colours that mean
/// something (a prompt, the chosen option, a held control, a warning) are the settings'
/// palette's, so the colour-blind-safe palette changes them; these are the rest. Sizes are
/// reference pixels (density-independent pixels of the 1280×720 reference screen), scaled
/// with the window.
struct HudSkin {
  // Pages and the top strip.
  static constexpr ImU32 kPanelFill = IM_COL32(36, 90, 176, 248);
  static constexpr ImU32 kPanelFillLow = IM_COL32(20, 56, 126, 248);  // the gradient's foot
  static constexpr ImU32 kPanelRim = IM_COL32(130, 190, 255, 255);
  static constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 60);  // each of the shadow's layers
  static constexpr ImU32 kTitleRule = IM_COL32(255, 255, 255, 40);

  // Buttons: a face on a darker lip that it sinks into when pressed.
  static constexpr ImU32 kFace = IM_COL32(255, 196, 38, 255);
  static constexpr ImU32 kFaceHovered = IM_COL32(255, 214, 92, 255);
  static constexpr ImU32 kFacePressed = IM_COL32(236, 168, 14, 255);
  static constexpr ImU32 kLip = IM_COL32(168, 104, 0, 255);
  static constexpr ImU32 kInk = IM_COL32(34, 30, 22, 255);
  static constexpr ImU32 kGloss = IM_COL32(255, 255, 255, 70);
  static constexpr ImU32 kDisabledFace = IM_COL32(132, 138, 150, 255);
  static constexpr ImU32 kDisabledLip = IM_COL32(88, 93, 104, 255);
  static constexpr ImU32 kDisabledInk = IM_COL32(214, 218, 226, 255);
  static constexpr ImU32 kSelectedLip = IM_COL32(0, 0, 0, 90);  // under the palette's colour
  static constexpr ImU32 kLocked = IM_COL32(70, 78, 96, 255);
  static constexpr ImU32 kLockedVeil = IM_COL32(20, 26, 40, 120);
  static constexpr ImU32 kLockedPicture = IM_COL32(150, 150, 160, 255);  // tints it grey

  // Controls over the scene: a dark disc with a white icon, outlined so it reads anywhere.
  static constexpr ImU32 kControlFill = IM_COL32(12, 20, 38, 175);
  static constexpr ImU32 kControlRim = IM_COL32(255, 255, 255, 200);
  static constexpr ImU32 kIcon = IM_COL32(255, 255, 255, 255);
  static constexpr ImU32 kIconOutline = IM_COL32(10, 14, 24, 230);
  static constexpr ImU32 kBrake = IM_COL32(236, 72, 60, 255);
  static constexpr ImU32 kGas = IM_COL32(70, 200, 96, 255);
  static constexpr ImU32 kKnob = IM_COL32(250, 250, 252, 255);

  // Sliders.
  static constexpr ImU32 kSliderFrame = IM_COL32(14, 36, 84, 240);
  static constexpr ImU32 kGroove = IM_COL32(255, 255, 255, 55);
  static constexpr ImU32 kSliderKnob = IM_COL32(255, 222, 120, 255);  // rimmed in kLip
  static constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
  /// What the machine controls do, by the sticks and the slider ends (ControlLabels).
  static constexpr ImU32 kLabelText = IM_COL32(255, 244, 200, 255);

  // The celebration.
  static constexpr ImU32 kStar = IM_COL32(255, 206, 40, 255);
  static constexpr ImU32 kStarEmpty = IM_COL32(60, 74, 104, 255);
  static constexpr ImU32 kConfetti[] = {IM_COL32(255, 196, 38, 255), IM_COL32(70, 200, 96, 255),
                                        IM_COL32(80, 160, 255, 255), IM_COL32(240, 84, 120, 255),
                                        IM_COL32(255, 255, 255, 255)};

  static constexpr float kPanelRounding = 18.0f;
  static constexpr float kButtonRounding = 12.0f;
  static constexpr float kRim = 2.5f;
  static constexpr float kLipDepth = 5.0f;      // how far a button's face stands off its lip
  static constexpr float kShadowDrop = 6.0f;    // how far down the shadow falls
  static constexpr float kShadowSpread = 3.0f;  // each layer's growth
  static constexpr int kShadowLayers = 3;
  static constexpr float kKnobSize = 34.0f;  // a slider's knob, across
  /// Share of the HUD's font size that page titles and card numbers are written in.
  static constexpr float kTitleShare = 1.15f;
  /// The smallest touch target, each way: what a fingertip hits reliably.
  static constexpr float kMinTouch = 48.0f;

  /// Sets Dear ImGui's own colours (the widgets it draws itself: sliders' frames, bars) and
  /// roundings to the skin, at `scale`.
  static void applyTo(ImGuiStyle& style, float scale);
  /// `rect` grown about its centre to a fingertip each way: kMinTouch at `scale`, and never
  /// less than kMinTouch window pixels (a phone's browser counts those in dp, and a phone's
  /// small screen scales the HUD well below the reference). It does not grow over the
  /// `others` (the faces of the controls about it): towards one, it stops halfway across
  /// the gap between them, so a tap on a face is always that face's.
  static HudRect touchTarget(const HudRect& rect, float scale,
                             std::span<const HudRect> others = {});
  /// The corners of `rect` that do not lie on the border of a `width` × `height` window, as
  /// ImDrawFlags: a tab hanging from the top edge is rounded below only, a strip from side to
  /// side not at all.
  static int roundedCorners(const HudRect& rect, float width, float height);
};

}  // namespace desktop
