/*
 * Draws the HUD's icons, a steering wheel and a star as vector shapes in an ImGui draw list. The
 * icon helpers take unit coordinates around the centre, which at() turns into pixels; the wheel
 * and star work from a radius and an angle instead. Order matters throughout: later shapes cover
 * earlier ones, so the dark outline goes down first, a little larger, and the colour on top. Most
 * line and edge widths have a floor in pixels, which keeps them visible on small icons.
 */
#include "desktop/HudIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/HudSkin.h"

namespace desktop {

namespace {

constexpr float kPi = 3.14159265f;

// GetColorU32 multiplies the colour's alpha by the style's current alpha, so a colour that skips
// this call would stay solid while the HUD around it fades.
ImU32 faded(ImU32 c) {
  return ImGui::GetColorU32(c);
}

ImVec2 at(ImVec2 centre, float size, float x, float y) {
  // y grows downward: at size 100, the unit point (0.4, -0.08) lands 40 pixels right of the centre
  // and 8 above it.
  return {centre.x + x * size, centre.y + y * size};
}

/// A filled convex shape of `points` (unit coordinates, -0.5..0.5, clockwise on screen),
/// outlined in the skin's dark outline first.
template <std::size_t N>
void shape(ImDrawList& list, ImVec2 centre, float size, const std::array<ImVec2, N>& points,
           ImU32 colour) {
  std::array<ImVec2, N> placed;
  for (std::size_t i = 0; i < N; ++i)
    placed[i] = at(centre, size, points[i].x, points[i].y);
  // The stroke is centred on the shape's edge and the fill then hides its inner half. At size 100
  // the line is 8 wide and about 4 of it shows outside.
  list.AddPolyline(placed.data(), static_cast<int>(N), faded(HudSkin::kIconOutline),
                   ImDrawFlags_Closed, std::max(size * 0.08f, 2.0f));
  // ImGui's anti-aliased fill builds its soft fringe from the winding, so points given
  // anticlockwise would put it on the wrong side.
  list.AddConvexPolyFilled(placed.data(), static_cast<int>(N), faded(colour));
}

/// A rounded bar from unit (x0, y0) to (x1, y1), outlined.
void bar(ImDrawList& list, ImVec2 centre, float size, float x0, float y0, float x1, float y1,
         ImU32 colour, float rounding = 0.06f) {
  const float edge = std::max(size * 0.04f, 1.0f);
  const ImVec2 a = at(centre, size, x0, y0);
  const ImVec2 b = at(centre, size, x1, y1);
  // The corner radius grows along with the rectangle, so the outline keeps its thickness round the
  // corners. From size 25 up both grow by 0.04 * size; below that the edge stays at 1 pixel.
  list.AddRectFilled({a.x - edge, a.y - edge}, {b.x + edge, b.y + edge},
                     faded(HudSkin::kIconOutline), (rounding + 0.04f) * size);
  list.AddRectFilled(a, b, faded(colour), rounding * size);
}

/// A pedal: its arm coming down from the hinge at the top, then a rounded pad of `width` ×
/// `height` (unit, its foot at the icon's foot) with ridges across it.
void pedal(ImDrawList& list, ImVec2 centre, float size, float width, float height, int ridges,
           ImU32 colour) {
  const float foot = 0.42f;
  const float top = foot - height;
  const ImU32 outline = faded(HudSkin::kIconOutline);
  const float arm = std::max(size * 0.09f, 2.0f);
  const float edge = std::max(size * 0.04f, 1.0f);
  const ImVec2 hinge = at(centre, size, 0, -0.4f);
  // The arm runs 0.05 past the top of the pad, and the pad drawn afterwards hides its end.
  list.AddLine(hinge, at(centre, size, 0, top + 0.05f), outline, arm + 2 * edge);
  list.AddCircleFilled(hinge, size * 0.08f + edge, outline, 16);
  list.AddLine(hinge, at(centre, size, 0, top + 0.05f), faded(colour), arm);
  list.AddCircleFilled(hinge, size * 0.08f, faded(colour), 16);
  bar(list, centre, size, -width / 2, top, width / 2, foot, colour, 0.1f);
  // Dividing by ridges + 1 leaves the same gap above the first ridge and below the last. The
  // brake's pad is 0.42 high with its top at 0, so 3 ridges give a step of 0.105 and lie at 0.105,
  // 0.21 and 0.315.
  const float step = height / static_cast<float>(ridges + 1);
  for (int i = 1; i <= ridges; ++i) {
    const float y = top + step * static_cast<float>(i);
    list.AddLine(at(centre, size, -width * 0.32f, y), at(centre, size, width * 0.32f, y), outline,
                 std::max(size * 0.035f, 1.5f));
  }
}

void arrow(ImDrawList& list, ImVec2 centre, float size, float facing, ImU32 colour) {
  // Pointing right for facing 1, left for -1.
  const float f = facing;
  std::array<ImVec2, 7> points{ImVec2{-0.36f * f, -0.14f}, ImVec2{0.02f * f, -0.14f},
                               ImVec2{0.02f * f, -0.34f},  ImVec2{0.4f * f, 0.0f},
                               ImVec2{0.02f * f, 0.34f},   ImVec2{0.02f * f, 0.14f},
                               ImVec2{-0.36f * f, 0.14f}};
  if (f < 0) std::reverse(points.begin(), points.end());  // clockwise either way
  // The arrow is concave: outline it whole, then fill its shaft and head apart.
  std::array<ImVec2, 7> placed;
  for (std::size_t i = 0; i < placed.size(); ++i)
    placed[i] = at(centre, size, points[i].x, points[i].y);
  list.AddPolyline(placed.data(), 7, faded(HudSkin::kIconOutline), ImDrawFlags_Closed,
                   std::max(size * 0.08f, 2.0f));
  // For facing -1 the ends come out as 0.36 and -0.04, so min and max put them back in
  // left-to-right order. The shaft reaches 0.04 while the head starts at 0.02, an overlap that
  // leaves no gap at the join.
  const float x0 = std::min(-0.36f * f, 0.04f * f), x1 = std::max(-0.36f * f, 0.04f * f);
  list.AddRectFilled(at(centre, size, x0, -0.14f), at(centre, size, x1, 0.14f), faded(colour));
  std::array<ImVec2, 3> head{ImVec2{0.02f * f, -0.34f}, ImVec2{0.4f * f, 0.0f},
                             ImVec2{0.02f * f, 0.34f}};
  // Negating x mirrors the triangle and so flips its winding; reversing the points restores the
  // clockwise order the fill needs.
  if (f < 0) std::reverse(head.begin(), head.end());
  std::array<ImVec2, 3> headPlaced;
  for (std::size_t i = 0; i < 3; ++i)
    headPlaced[i] = at(centre, size, head[i].x, head[i].y);
  list.AddConvexPolyFilled(headPlaced.data(), 3, faded(colour));
}

void workView(ImDrawList& list, ImVec2 centre, float size, ImU32 colour) {
  // A film camera: body, lens, and the two reels on top.
  bar(list, centre, size, -0.38f, -0.08f, 0.14f, 0.3f, colour, 0.06f);
  // The lens begins on the body's right edge at 0.14 and widens from 0.14 to 0.38 in height.
  shape(list, centre, size,
        std::array<ImVec2, 4>{ImVec2{0.14f, 0.04f}, ImVec2{0.4f, -0.08f}, ImVec2{0.4f, 0.3f},
                              ImVec2{0.14f, 0.18f}},
        colour);
  const float edge = std::max(size * 0.05f, 1.5f);
  // The reels' centres are 0.24 apart with radii of 0.13, so they overlap slightly and the second
  // one's outline separates them.
  for (const float x : {-0.24f, 0.0f}) {
    const ImVec2 c = at(centre, size, x, -0.22f);
    list.AddCircleFilled(c, size * 0.13f + edge, faded(HudSkin::kIconOutline), 20);
    list.AddCircleFilled(c, size * 0.13f, faded(colour), 20);
  }
}

void lock(ImDrawList& list, ImVec2 centre, float size, ImU32 colour) {
  const ImVec2 c = at(centre, size, 0, -0.1f);
  // With y pointing down, pi to 2 pi is the upper half of the circle. PathStroke empties the path,
  // so the arc has to be built again for the coloured pass.
  list.PathArcTo(c, size * 0.2f, kPi, 2 * kPi, 16);
  list.PathStroke(faded(HudSkin::kIconOutline), 0, size * 0.16f);
  list.PathArcTo(c, size * 0.2f, kPi, 2 * kPi, 16);
  list.PathStroke(faded(colour), 0, size * 0.09f);
  // Straight legs carry the arc down to 0.02, below the body's top at -0.02, so the body drawn
  // next covers their ends.
  list.AddLine(at(centre, size, -0.2f, -0.1f), at(centre, size, -0.2f, 0.02f), faded(colour),
               size * 0.09f);
  list.AddLine(at(centre, size, 0.2f, -0.1f), at(centre, size, 0.2f, 0.02f), faded(colour),
               size * 0.09f);
  bar(list, centre, size, -0.32f, -0.02f, 0.32f, 0.38f, colour, 0.07f);
  list.AddCircleFilled(at(centre, size, 0, 0.15f), size * 0.06f, faded(HudSkin::kIconOutline), 12);
}

}  // namespace

void HudIcons::draw(ImDrawList& list, HudIcon icon, ImVec2 centre, float size, ImU32 colour) {
  switch (icon) {
    case HudIcon::ArrowLeft:
      arrow(list, centre, size, -1, colour);
      break;
    case HudIcon::ArrowRight:
      arrow(list, centre, size, 1, colour);
      break;
    case HudIcon::BrakePedal:
      // The brake's pad is wide and low, the gas pedal's narrow and tall, so the two differ in
      // shape even when drawn in the same colour.
      pedal(list, centre, size, 0.72f, 0.42f, 3, colour);
      break;
    case HudIcon::GasPedal:
      pedal(list, centre, size, 0.42f, 0.62f, 4, colour);
      break;
    case HudIcon::Pause:
      bar(list, centre, size, -0.26f, -0.32f, -0.06f, 0.32f, colour);
      bar(list, centre, size, 0.06f, -0.32f, 0.26f, 0.32f, colour);
      break;
    case HudIcon::WorkView:
      workView(list, centre, size, colour);
      break;
    case HudIcon::Lock:
      lock(list, centre, size, colour);
      break;
    case HudIcon::Play:
      shape(
          list, centre, size,
          std::array<ImVec2, 3>{ImVec2{-0.22f, -0.32f}, ImVec2{0.34f, 0.0f}, ImVec2{-0.22f, 0.32f}},
          colour);
      break;
  }
}

void HudIcons::wheel(ImDrawList& list, ImVec2 centre, float radius, float turn, ImU32 colour,
                     ImU32 mark) {
  const ImU32 outline = faded(HudSkin::kIconOutline);
  const float rim = radius * 0.16f;
  const float edge = std::max(radius * 0.05f, 2.0f);
  // AddCircle centres its stroke on the given radius, hence the half rim taken off. For radius 100
  // the rim is 16 thick and covers 84 to 100, and the outline covers 79 to 105, so it extends past
  // the nominal radius.
  list.AddCircle(centre, radius - rim / 2, outline, 48, rim + 2 * edge);
  for (const float spoke : {-kPi / 2, kPi / 6, 5 * kPi / 6}) {
    // Spokes from the hub down and out to the rim, as a car's wheel has them.
    const float a = spoke + kPi + turn;
    // Adding pi makes the angles 90, 210 and 330 degrees. At turn 0 one spoke therefore points
    // straight down and the others up to the left and right; a positive turn is clockwise on
    // screen.
    const ImVec2 end{centre.x + std::cos(a) * (radius - rim),
                     centre.y + std::sin(a) * (radius - rim)};
    list.AddLine(centre, end, outline, radius * 0.16f + 2 * edge);
    list.AddLine(centre, end, faded(colour), radius * 0.16f);
  }
  // The coloured rim and the hub come after the spokes to cover the places where they meet.
  list.AddCircle(centre, radius - rim / 2, faded(colour), 48, rim);
  list.AddCircleFilled(centre, radius * 0.24f + edge, outline, 24);
  list.AddCircleFilled(centre, radius * 0.24f, faded(colour), 24);
  // The mark at the top of the rim.
  const float a = -kPi / 2 + turn;
  const ImVec2 top{centre.x + std::cos(a) * (radius - rim / 2),
                   centre.y + std::sin(a) * (radius - rim / 2)};
  // The mark is slightly wider than the rim: for radius 100 its own radius is 8.8 against a half
  // rim of 8.
  list.AddCircleFilled(top, rim * 0.55f, faded(mark), 12);
}

void HudIcons::star(ImDrawList& list, ImVec2 centre, float radius, float turn, ImU32 colour) {
  // A star is not convex: a fan of ten triangles from its centre.
  std::array<ImVec2, 10> rim;
  // Even points are tips and odd ones notches, 36 degrees apart and starting at the top. For
  // radius 50 and turn 0, point 0 is 50 above the centre and point 1 is 23 away, 36 degrees
  // clockwise.
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const float r = i % 2 == 0 ? radius : radius * 0.46f;
    const float a = -kPi / 2 + turn + static_cast<float>(i) * kPi / 5;
    rim[i] = {centre.x + std::cos(a) * r, centre.y + std::sin(a) * r};
  }
  list.AddPolyline(rim.data(), 10, faded(HudSkin::kIconOutline), ImDrawFlags_Closed,
                   std::max(radius * 0.14f, 2.0f));
  // Without anti-aliased fills, so no seams show between the triangles.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  // The modulo joins the last point back to the first, which closes the tenth triangle.
  for (std::size_t i = 0; i < rim.size(); ++i)
    list.AddTriangleFilled(centre, rim[i], rim[(i + 1) % rim.size()], faded(colour));
  // The flags belong to the whole list, so without this later shapes in it would lose their smooth
  // edges.
  list.Flags = flags;
}

}  // namespace desktop
