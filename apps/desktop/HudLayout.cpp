/*
 * Turns the engine's object tree into a flat list of window rectangles. The walk starts at the
 * root objects and descends depth first, giving each drawn object a rectangle either from its own
 * anchors or from a stacking cursor. Siblings share that cursor by reference, and each drawn
 * object opens a fresh one for its children. Default heights are summed in reference pixels and
 * scaled only when a slot is taken, so the scale must be set before the walk begins. The static
 * helpers depend only on their arguments.
 */
#include "desktop/HudLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicle/GasPedal.h"

namespace desktop {

// The order of the tests decides: an object with both a Button and a UiRect is a Button, and Box
// is left for a bare UiRect. When nothing matches, `kind` is not written, so a caller must test
// the result or set a value beforehand.
bool hudKindOf(const engine::SceneObject& object, HudKind& kind) {
  if (object.getComponent<engine::Joystick>()) {
    kind = HudKind::Joystick;
  } else if (object.getComponent<engine::GasPedal>()) {
    kind = HudKind::GasPedal;
  } else if (object.getComponent<engine::Slider>()) {
    kind = HudKind::Slider;
  } else if (object.getComponent<engine::Button>()) {
    kind = HudKind::Button;
  } else if (object.getComponent<engine::Panel>()) {
    kind = HudKind::Panel;
  } else if (object.getComponent<engine::TextLabel>()) {
    kind = HudKind::Label;
  } else if (object.getComponent<engine::UiRect>()) {
    kind = HudKind::Box;
  } else {
    return false;
  }
  return true;
}

namespace {

bool hasTitle(const engine::SceneObject& object) {
  const auto* panel = object.getComponent<engine::Panel>();
  return panel && !panel->title.empty();
}

}  // namespace

// A 1920×1080 window gives 1.5 on both axes; 1280×1080 gives 1 across and 1.5 down, so 1 is used
// and the spare height stays empty.
float HudLayout::scaleFor(float width, float height) {
  return std::min(width / engine::UiRect::kReferenceWidth,
                  height / engine::UiRect::kReferenceHeight);
}

// Anchors are fractions of the parent's size and offsets are reference pixels added to them. With
// a parent from 0 to 1000, an anchor of 0.5, an offset of 20 and a scale of 1.5, the edge lands at
// 530. Nothing is clamped, so a rectangle may reach outside its parent.
HudRect HudLayout::place(const engine::UiRect& rect, const HudRect& parent, float scale) {
  const float w = parent.width();
  const float h = parent.height();
  return {parent.x0 + rect.anchorMin.x * w + rect.offsetMin.x * scale,
          parent.y0 + rect.anchorMin.y * h + rect.offsetMin.y * scale,
          parent.x0 + rect.anchorMax.x * w + rect.offsetMax.x * scale,
          parent.y0 + rect.anchorMax.y * h + rect.offsetMax.y * scale};
}

DriveControlRects HudLayout::driveControls(const HudRect& canvas, float scale) {
  const float size = 110.0f * scale;
  const float margin = 24.0f * scale;
  const float bottom = canvas.y1 - margin;
  DriveControlRects r;
  r.left = {canvas.x0 + margin, bottom - size, canvas.x0 + margin + size, bottom};
  r.right = {r.left.x1 + margin, bottom - size, r.left.x1 + margin + size, bottom};
  const float wheel = 200.0f * scale;
  // The wheel starts at the same corner as the arrows and overlaps them: at scale 1 it spans 24 to
  // 224 from the canvas's left edge, the arrows 24 to 134 and 158 to 268.
  r.wheel = {canvas.x0 + margin, bottom - wheel, canvas.x0 + margin + wheel, bottom};
  r.gas = {canvas.x1 - margin - size, bottom - size * 1.4f, canvas.x1 - margin, bottom};
  r.brake = {r.gas.x0 - margin - size, bottom - size, r.gas.x0 - margin, bottom};
  return r;
}

SliderRects HudLayout::sliderParts(const HudRect& rect, float textWidth, float scale) {
  // At least a set share, so sliders stacked with texts of different lengths keep their
  // tracks in line.
  const float wanted = std::max(textWidth + 2 * kPadding * scale, rect.width() * kSliderTextLeast);
  // For a 300 pixel slider at scale 1, a 50 pixel text gets the least share of 108, a 100 pixel
  // text gets 120, and a 200 pixel text is cut from 220 to 180 so that the track keeps its 40%.
  const float split = rect.x0 + std::min(wanted, rect.width() * kSliderTextShare);
  return {{rect.x0, rect.y0, split, rect.y1}, {split, rect.y0, rect.x1, rect.y1}};
}

SliderKnob HudLayout::sliderKnob(const HudRect& track, float size, float fraction) {
  // Dear ImGui keeps its grab two pixels inside the frame.
  constexpr float kGrabPadding = 2.0f;
  // On a track too short for it the knob shrinks, and both ends of its run meet in the middle.
  // Otherwise, a track from 0 to 200 with a knob of 20 runs from 12 to 188, and a fraction of 0.25
  // puts the centre at 56.
  const float knob = std::min(size, track.width() - 2 * kGrabPadding);
  const float x0 = track.x0 + kGrabPadding + knob / 2;
  const float x1 = std::max(track.x1 - kGrabPadding - knob / 2, x0);
  return {x0, x1, x0 + (x1 - x0) * std::clamp(fraction, 0.0f, 1.0f)};
}

float HudLayout::childrenHeight(const engine::SceneObject& object) const {
  float total = 0;
  int count = 0;
  for (const engine::Transform* child : object.transform().children()) {
    const engine::SceneObject& c = child->sceneObject();
    if (!c.activeInHierarchy()) continue;
    HudKind kind;
    if (!hudKindOf(c, kind)) {
      // A see-through child counts as one entry whose height already holds its inner gaps. Two
      // rows inside it beside one plain row give 104 + 48 + 8 = 160, the same as three rows
      // stacked directly. An empty one adds neither height nor gap.
      const float inner = childrenHeight(c);
      if (inner > 0) {
        total += inner;
        ++count;
      }
      continue;
    }
    // Anchored children do not move the stacking cursor, so they take no height here either.
    if (c.getComponent<engine::UiRect>()) continue;
    total += defaultHeight(c);
    ++count;
  }
  return total + kGap * static_cast<float>(std::max(count - 1, 0));
}

float HudLayout::defaultHeight(const engine::SceneObject& object) const {
  // Box stands when the object has no UI component, as hudKindOf then leaves the value alone.
  HudKind kind = HudKind::Box;
  hudKindOf(object, kind);
  switch (kind) {
    case HudKind::Joystick:
      return kJoystickSize + 2 * kStickLabelRoom;
    case HudKind::Panel:
    case HudKind::Box: {
      // Recurses through childrenHeight, so nested panels grow with their contents. A titled panel
      // with two rows is 34 + 20 + 104 = 158 high; an empty one still gets a row's height.
      const float inner = childrenHeight(object);
      return (hasTitle(object) ? kTitleHeight : 0.0f) + 2 * kPadding + std::max(inner, kRowHeight);
    }
    default:
      return kRowHeight;
  }
}

HudRect HudLayout::flowPlace(const engine::SceneObject& object, HudKind kind, Flow& flow) const {
  const float h = defaultHeight(object) * scale_;
  const float gap = kGap * scale_;
  HudRect r;
  r.x0 = flow.dock ? std::max(flow.content.x0, flow.content.x1 - kDockWidth * scale_)
                   : flow.content.x0;
  r.x1 = flow.content.x1;
  r.y0 = flow.cursor;
  r.y1 = r.y0 + h;
  // The cursor moves past the whole slot before a joystick is cut down to its square, so the room
  // for its words stays reserved.
  flow.cursor = r.y1 + gap;
  if (kind == HudKind::Joystick) {
    // A square in the middle of its slot, with room above and below for the words saying
    // what pushing it up or down does, clear of a panel's title and of the next control.
    const float side = std::min(kJoystickSize * scale_, r.width());
    const float across = (r.x0 + r.x1) / 2;
    const float down = (r.y0 + r.y1) / 2;
    r = {across - side / 2, down - side / 2, across + side / 2, down + side / 2};
  }
  return r;
}

HudLayout::Flow HudLayout::contentFlow(const engine::SceneObject& object, HudKind kind,
                                       const HudRect& rect, float scale) {
  Flow flow;
  const float pad = (kind == HudKind::Panel || kind == HudKind::Box) ? kPadding * scale : 0.0f;
  flow.content = {rect.x0 + pad, rect.y0 + pad, rect.x1 - pad, rect.y1 - pad};
  // Title and padding here must match what defaultHeight adds, or stacked children would not fill
  // the panel exactly.
  if (hasTitle(object)) flow.content.y0 += kTitleHeight * scale;
  flow.cursor = flow.content.y0;
  return flow;
}

void HudLayout::visit(engine::SceneObject& object, const HudRect& parent, Flow& flow) {
  // Returning here drops the whole subtree, not just this object.
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  HudKind kind;
  if (!hudKindOf(object, kind)) {
    for (engine::Transform* child : object.transform().children())
      visit(child->sceneObject(), parent, flow);
    return;
  }
  const auto* own = object.getComponent<engine::UiRect>();
  const HudRect rect = own ? place(*own, parent, scale_) : flowPlace(object, kind, flow);
  // Added before the children are visited, which keeps parents ahead of them in drawing order. The
  // node holds a plain pointer, so the list is good only while the objects live.
  nodes_.push_back({&object, kind, rect});
  Flow inner = contentFlow(object, kind, rect, scale_);
  for (engine::Transform* child : object.transform().children())
    visit(child->sceneObject(), rect, inner);
}

void HudLayout::build(engine::Engine& engine, float width, float height) {
  nodes_.clear();
  scale_ = scaleFor(width, height);
  const HudRect screen{0, 0, width, height};
  Flow dock;
  dock.dock = true;
  const float margin = kDockMargin * scale_;
  dock.content = {margin, kDockTop * scale_, width - margin, height - margin};
  dock.cursor = dock.content.y0;
  for (const auto& object : engine.objects()) {
    // Children are reached through their parents in visit; starting from them here as well would
    // list them twice.
    if (!object->parent()) visit(*object, screen, dock);
  }
}

}  // namespace desktop
