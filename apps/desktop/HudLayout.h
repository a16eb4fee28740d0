#pragma once

#include <vector>

namespace engine {
class Engine;
class SceneObject;
class UiRect;
}  // namespace engine

namespace desktop {

/// A screen rectangle in pixels, from the top-left corner.
struct HudRect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;

  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool operator==(const HudRect&) const = default;
};

/// What a laid-out object is drawn as; the first that applies, in this order.
enum class HudKind { Joystick, GasPedal, Slider, Button, Panel, Label, Box };

/// One shown UI object with its place on screen, in drawing order (parents first).
struct HudNode {
  engine::SceneObject* object = nullptr;
  HudKind kind = HudKind::Box;
  HudRect rect;
};

/// Where the driving controls go inside the drive canvas: steering on the left, the
/// pedals on the right.
struct DriveControlRects {
  HudRect left;
  HudRect right;
  HudRect wheel;
  HudRect brake;
  HudRect gas;
};

/// A slider's two parts side by side: its caption and value, then the track its knob runs
/// along, so that the knob never covers the text.
struct SliderRects {
  HudRect text;
  HudRect track;
};

/// Where a slider's knob of `size` pixels runs along its track: its centre from x0 to x1,
/// and where it stands now, as Dear ImGui's slider places its grab.
struct SliderKnob {
  float x0 = 0;
  float x1 = 0;
  float centre = 0;
};

/// Lays out the shown UI objects of an engine's scenes for a window. An object with a
/// UiRect sits in the rectangle of its nearest laid-out ancestor (the screen when there is
/// none); one without is stacked below the ones before it in that ancestor's content area
/// (below a panel's title), and a top-level one without is docked at the right edge,
/// stacking down from below the top strip. Objects with no UI component are see-through: their
/// children lay out as if they were their parent's. The node list keeps its storage, so a
/// steady scene lays out without allocating.
class HudLayout {
 public:
  /// Reference pixels to window pixels: the window's size over 1280×720, the smaller of the
  /// two ratios, so the reference screen always fits.
  static float scaleFor(float width, float height);
  /// `rect` placed in `parent` at `scale`.
  static HudRect place(const engine::UiRect& rect, const HudRect& parent, float scale);
  static DriveControlRects driveControls(const HudRect& canvas, float scale);
  /// The parts of a slider at `rect` whose text is at most `textWidth` window pixels wide:
  /// the text takes what it needs and its padding, at least kSliderTextLeast and at most
  /// kSliderTextShare of the width, and the track the rest.
  static SliderRects sliderParts(const HudRect& rect, float textWidth, float scale);
  /// The knob of `size` pixels on `track` at `fraction` (0..1) of the way along.
  static SliderKnob sliderKnob(const HudRect& track, float size, float fraction);

  /// Lays out every shown UI object for a `width`×`height` window.
  void build(engine::Engine& engine, float width, float height);

  const std::vector<HudNode>& nodes() const { return nodes_; }
  float scale() const { return scale_; }

  /// Default sizes and spacing, reference pixels.
  static constexpr float kPadding = 10.0f;
  static constexpr float kGap = 8.0f;
  static constexpr float kTitleHeight = 34.0f;
  static constexpr float kRowHeight = 48.0f;  // a fingertip's worth (HudSkin::kMinTouch)
  static constexpr float kJoystickSize = 170.0f;
  /// Room above and below a stacked joystick for its direction words.
  static constexpr float kStickLabelRoom = 26.0f;
  static constexpr float kDockWidth = 340.0f;
  static constexpr float kDockMargin = 16.0f;
  static constexpr float kDockTop = 72.0f;
  static constexpr float kSliderTextShare = 0.6f;
  static constexpr float kSliderTextLeast = 0.36f;

 private:
  /// The stacking position inside a laid-out object.
  struct Flow {
    HudRect content;
    float cursor = 0;   // next free y
    bool dock = false;  // top-level: at the right edge
  };

  void visit(engine::SceneObject& object, const HudRect& parent, Flow& flow);
  /// Height of `object` placed by default, reference pixels.
  float defaultHeight(const engine::SceneObject& object) const;
  float childrenHeight(const engine::SceneObject& object) const;
  HudRect flowPlace(const engine::SceneObject& object, HudKind kind, Flow& flow) const;
  static Flow contentFlow(const engine::SceneObject& object, HudKind kind, const HudRect& rect,
                          float scale);

  std::vector<HudNode> nodes_;
  float scale_ = 1;
};

/// What `object` is drawn as, or nothing (false) when it has no UI component.
bool hudKindOf(const engine::SceneObject& object, HudKind& kind);

}  // namespace desktop
