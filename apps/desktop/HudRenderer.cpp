/*
 * Draws one frame of the HUD in immediate mode and takes its input in the same pass: a widget is
 * tested for clicks or drags where it is painted. A frame sets the scale, palette and font, has
 * the layout list the nodes, then walks that list in order, so later nodes paint over earlier
 * ones. State such as the palette, the control faces, the topmost modal page and the deaf flag is
 * set before a node is drawn, because the drawing methods read it from members. Clicks and slider
 * values leave through the input recorder, and held controls through the HudInput.
 */
#include "desktop/HudRenderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <utility>

#include "desktop/ControlLabels.h"
#include "desktop/HudFont.h"
#include "desktop/HudIcons.h"
#include "desktop/HudPainter.h"
#include "desktop/HudSkin.h"
#include "desktop/HudVeil.h"
#include "desktop/ImGuiRect.h"
#include "desktop/ScreenOverlay.h"
#include "desktop/SliderText.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputCover.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/VehicleKit.h"
#include "runner/InputRecorder.h"
#include "screens/UIManager.h"
#include "state/GameSettings.h"

namespace desktop {

namespace {

constexpr float kFontSize = 20.0f;  // reference pixels

#if defined(CG_GLES)
constexpr const char* kShaderVersion = "#version 300 es";
#else
constexpr const char* kShaderVersion = "#version 330 core";
#endif

/// A palette colour as the skin's painters take it (they apply the style's alpha).
ImU32 colourOf(const engine::Colour& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 centreOf(const HudRect& r) {
  return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}

/// The icon a scene's button asks for, as the HUD draws it.
HudIcon iconOf(engine::ButtonIcon icon) {
  // Anything but Pause gives WorkView, None included, so drawButton tests for None before it asks.
  return icon == engine::ButtonIcon::Pause ? HudIcon::Pause : HudIcon::WorkView;
}

/// Whether `object` has a shown child called `name` (a level button's lock, a toggle's
/// "On").
bool showsChild(const engine::SceneObject& object, std::string_view name) {
  // Looks at direct children only; a grandchild of that name does not count, nor does a child that
  // is switched off.
  for (const engine::Transform* child : object.transform().children()) {
    const engine::SceneObject& c = child->sceneObject();
    if (c.name() == name && c.activeInHierarchy()) return true;
  }
  return false;
}

/// The HUD font at `size` pixels from `file`; without one, or when it cannot be read (said
/// once on stderr), the built-in bitmap font.
void addHudFont(ImGuiIO& io, const std::optional<std::filesystem::path>& file, float size) {
  if (file && io.Fonts->AddFontFromFileTTF(file->c_str(), size)) return;
  static bool said = false;
  // The flag is static because loadFont runs again whenever the window's scale, text size or pixel
  // density changes, and the message should not repeat each time.
  if (file && !std::exchange(said, true))
    std::cerr << "construction-game: error: the HUD font " << file->string()
              << " cannot be read; the HUD uses the built-in bitmap font\n";
  ImFontConfig config;
  config.SizePixels = size;
  io.Fonts->AddFontDefault(&config);
}

/// The HUD font file; without one, an error on stderr (once, at the HUD's start).
std::optional<std::filesystem::path> findHudFont() {
  auto found = HudFont::find(HudFont::places());
  if (found) return std::move(*found);
  std::cerr << "construction-game: error: " << found.errors().front().text()
            << "; the HUD uses the built-in bitmap font\n";
  return std::nullopt;
}

/// The victory or complete panel, if one is shown.
const engine::SceneObject* celebratedPanel() {
  const game::UIManager* ui = game::UIManager::instance.get();
  if (!ui) return nullptr;
  // Victory is tried first, so it wins if both panels are shown.
  for (const engine::SceneObject* panel : {ui->victoryPanel.get(), ui->completePanel.get()}) {
    if (panel && panel->activeInHierarchy()) return panel;
  }
  return nullptr;
}

}  // namespace

// Moves vertices already in the draw list, so text, faces and icons grow together without their
// painters knowing. With the centre at x = 100 and a scale of 1.1, a vertex at 150 goes to 155.
// Vertices before `from` stay where they are.
void HudRenderer::Spring::apply(ImDrawList& list) {
  if (scale != 1.0f) {
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
      ImVec2& p = list.VtxBuffer[i].pos;
      p = {centre.x + (p.x - centre.x) * scale, centre.y + (p.y - centre.y) * scale};
    }
  }
  // Marks the spring as spent, so the same vertices are not scaled twice. The panel, centre and
  // scale are kept for the stars drawn after the loop.
  from = -1;
}

// The same mapping as apply, for a rectangle whose drawing comes after the vertices were scaled.
HudRect HudRenderer::Spring::scaled(const HudRect& r) const {
  return {centre.x + (r.x0 - centre.x) * scale, centre.y + (r.y0 - centre.y) * scale,
          centre.x + (r.x1 - centre.x) * scale, centre.y + (r.y1 - centre.y) * scale};
}

engine::Result<std::unique_ptr<HudRenderer>> HudRenderer::create(SDL_Window* window) {
  std::unique_ptr<HudRenderer> hud(new HudRenderer(window));
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // With no file names, Dear ImGui writes neither its settings nor its log to disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // The HUD is not yet marked as started on the failing paths, so the destructor will do nothing
  // and each path undoes by hand what was set up before it, in reverse order.
  if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext())) {
    ImGui::DestroyContext();
    return engine::Error::unplaced("the HUD cannot read the window's input");
  }
  if (!ImGui_ImplOpenGL3_Init(kShaderVersion)) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return engine::Error::unplaced("the HUD cannot draw with this OpenGL");
  }
  hud->started_ = true;
  // Only the path is found here. The font itself is made in the first draw, when the window's
  // scale and density are known.
  hud->fontFile_ = findHudFont();
  return hud;
}

HudRenderer::~HudRenderer() {
  // False when create gave up halfway; the context is already destroyed then.
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Has to run before ImGui::NewFrame, since the font atlas may not change during a frame.
void HudRenderer::loadFont(float scale, float textScale, float density) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  // At scale 1.5 and text size 1.2 this is 36 pixels; at scale 0.3 and text size 1 it would be 6
  // and is raised to 10, so text stays readable in a tiny window.
  const float size = std::max(std::round(kFontSize * scale * textScale), 10.0f);
  // The glyphs are made at the drawing buffer's pixels and shown at the window's, so text
  // at a high pixel ratio is as sharp as the screen, not a small font stretched.
  addHudFont(io, fontFile_, size * density);
  // Undoes the density in the shown size: a 36 pixel font at density 2 is made at 72 and shown at
  // one half.
  io.FontGlobalScale = 1.0f / density;
  // The texture on the graphics card still holds the old glyphs, so it is replaced along with the
  // atlas.
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  HudSkin::applyTo(ImGui::GetStyle(), scale);
  // What draw compares with on the next frame to decide whether to come back here.
  fontScale_ = scale;
  textScale_ = textScale;
  fontPixels_ = size;
  fontDensity_ = density;
}

void HudRenderer::draw(engine::Engine& engine, bool deviceGas,
                       std::span<ScreenOverlay* const> overlays) {
  // The backends go first: they supply the display size and framebuffer scale read below, and
  // ImGui::NewFrame needs both them and a finished font.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  const bool covered = std::any_of(overlays.begin(), overlays.end(),
                                   [](const ScreenOverlay* o) { return o->coversHud(); });
  input_.beginFrame(covered);
  ImGuiIO& io = ImGui::GetIO();
  const float scale = HudLayout::scaleFor(io.DisplaySize.x, io.DisplaySize.y);
  const game::GameSettings& settings = game::GameSettings::of(engine);
  palette_ = &settings.palette();
  const float textScale = settings.values().textScale();
  // A framebuffer scale of zero, as a window without area can give, counts as 1, because loadFont
  // divides by the density.
  const float density = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
  // The remembered density starts at 0 and the current one is above 0, so the first frame loads
  // the font. Scale changes of up to 0.01 are ignored, which spares rebuilding the atlas for a
  // barely resized window.
  if (std::abs(scale - fontScale_) > 0.01f || textScale != textScale_ || density != fontDensity_)
    loadFont(scale, textScale, density);
  ImGui::NewFrame();

  // The keys and gamepad bypass Dear ImGui's window flags, so a covering overlay has to silence
  // them separately.
  deviceGas = deviceGas && !covered;
  layout_.build(engine, io.DisplaySize.x, io.DisplaySize.y);
  // Needs this frame's layout and must be complete before the first button is drawn, as a button's
  // touch target also depends on controls that come later in the list.
  gatherFaces();
  modal_ = engine::InputCover::topmostModal(engine);
  // One borderless window without padding spans the whole display, so the layout's coordinates
  // serve directly as screen positions.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
      ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::Begin("##hud", nullptr, covered ? kFlags | ImGuiWindowFlags_NoInputs : kFlags);
  const HudVeil veil = HudVeil::now();
  // Updated before the loop, which asks it for the panel and the panel's scale.
  cheer_.update(engine, celebratedPanel(), engine.time().unscaledTime());
  ImDrawList& list = *ImGui::GetWindowDrawList();
  Spring spring;  // the celebrated panel and what is on it, scaled as it springs in
  for (const HudNode& node : layout_.nodes()) {
    if (veil.hides(node.object)) continue;
    // The first node outside the celebrated panel ends the spring, so only the panel and the nodes
    // under it are scaled. This relies on the layout listing a panel's descendants right after it.
    if (spring.from >= 0 && !node.object->transform().isChildOf(spring.panel->transform()))
      spring.apply(list);
    if (node.object == cheer_.panel()) {
      // Drawn before the vertex count is taken for the spring, so the confetti lies behind the
      // panel and is not scaled with it.
      cheer_.drawConfetti(list, io.DisplaySize.x, io.DisplaySize.y, scale);
      cheerRect_ = node.rect;
      spring = {node.object, list.VtxBuffer.Size, centreOf(node.rect), cheer_.panelScale()};
    }
    // Set before drawNode because the joystick and the held controls take their input through
    // HudInput, which BeginDisabled does not reach; they pass this flag on instead.
    deaf_ = !engine::InputCover::reaches(*node.object, modal_);
    // Buttons share the label "##button" and sliders "##value"; the object's address in the ID
    // keeps them apart, and steady from frame to frame.
    ImGui::PushID(node.object);
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, veil.alphaFor(node.object));
    // Dear ImGui lowers the style's alpha for disabled items, and the painters apply that alpha,
    // so this also fades a node outside the modal page.
    ImGui::BeginDisabled(deaf_);
    drawNode(node, engine, deviceGas && !deaf_);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::PopID();
  }
  // Covers the case where the panel's last descendant is also the last node, so nothing in the
  // loop ended the spring.
  if (spring.from >= 0) spring.apply(list);
  deaf_ = false;
  // The list's vertices are scaled by now, so the stars take the scaled rectangle and scale to sit
  // on the panel as it appears.
  if (spring.panel) cheer_.drawStars(list, spring.scaled(cheerRect_), scale * spring.scale);
  hint_.draw(engine, layout_.nodes(), io.DisplaySize.x, io.DisplaySize.y, scale, modal_ != nullptr);
  ImGui::End();
  // Matches the two window style variables pushed before Begin.
  ImGui::PopStyleVar(2);
  // Whatever was held and is gone from the screen is let go.
  input_.endFrame();
  // Overlays draw after the HUD's window has ended but before Render, so they are part of the same
  // Dear ImGui frame.
  for (ScreenOverlay* overlay : overlays)
    overlay->draw(io.DisplaySize.x, io.DisplaySize.y, scale);

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Panels and labels are left out: they take no touches, so a touch target may spread over them.
void HudRenderer::gatherFaces() {
  faces_.clear();
  for (const HudNode& node : layout_.nodes()) {
    if (node.kind == HudKind::Button || node.kind == HudKind::Slider ||
        node.kind == HudKind::Joystick || node.kind == HudKind::GasPedal) {
      faces_.push_back(node.rect);
    }
  }
}

void HudRenderer::redraw() {
  // Dear ImGui has no draw data before the first Render, and then nothing is drawn. Otherwise the
  // last lists are replayed, without a new frame or any input.
  if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

// The kind decides which component a drawing method fetches, and those methods use the pointer
// unchecked, so a node's kind must match a component on its object.
void HudRenderer::drawNode(const HudNode& node, engine::Engine& engine, bool deviceGas) {
  switch (node.kind) {
    case HudKind::Panel:
      drawPanel(node);
      break;
    case HudKind::Label:
      drawLabel(node);
      break;
    case HudKind::Button:
      drawButton(node, engine);
      break;
    case HudKind::Slider:
      drawSlider(node);
      break;
    case HudKind::Joystick:
      drawJoystick(node, engine);
      break;
    case HudKind::GasPedal:
      drawGasPedal(node, deviceGas);
      break;
    case HudKind::Box:
      break;
  }
  // Tested after the switch and whatever the node's kind, so the driving controls lie over the
  // canvas's own drawing.
  const game::UIManager* ui = game::UIManager::instance.get();
  if (ui && ui->driveCanvas.get() == node.object)
    input_.setTouchDrive(drawDriveControls(node.rect, engine));
}

void HudRenderer::drawPanel(const HudNode& node) {
  const auto& panel = *node.object->getComponent<engine::Panel>();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  const ImVec2 window = ImGui::GetIO().DisplaySize;
  // An opaque page covers the screen in its own colour (the black fade, a loading screen);
  // a see-through one only groups; the rest are the skin's pages.
  if (panel.background.a >= 1.0f) {
    list.AddRectFilled(topLeft(node.rect), bottomRight(node.rect),
                       HudPainter::faded(colourOf(panel.background)));
  } else if (panel.background.a > 0) {
    HudPainter::page(list, node.rect, s, HudSkin::roundedCorners(node.rect, window.x, window.y));
  }
  // An empty title ends the work here, for opaque pages too.
  if (panel.title.empty()) return;
  // A strip across the panel's full width, one padding below its top edge; the title is centred in
  // it.
  const HudRect title{node.rect.x0, node.rect.y0 + HudLayout::kPadding * s, node.rect.x1,
                      node.rect.y0 + (HudLayout::kPadding + HudLayout::kTitleHeight) * s};
  if (panel.background.a > 0) {
    HudPainter::centredText(list, title, colourOf(palette_->prompt), panel.title.c_str(),
                            HudSkin::kTitleShare);
    const float rule = title.y1 + HudLayout::kPadding * s * 0.3f;
    list.AddLine({node.rect.x0 + 24 * s, rule}, {node.rect.x1 - 24 * s, rule},
                 HudPainter::faded(HudSkin::kTitleRule), 2 * s);
  } else {
    // A title over the scene: on a backing of its own.
    const ImVec2 at = centreOf(title);
    HudPainter::backedText(list, at.x, at.y, colourOf(palette_->prompt), panel.title.c_str(), s);
  }
}

void HudRenderer::drawLabel(const HudNode& node) {
  const auto& label = *node.object->getComponent<engine::TextLabel>();
  if (label.text().empty()) return;
  HudPainter::centredText(*ImGui::GetWindowDrawList(), node.rect, colourOf(label.colour()),
                          label.text().c_str());
}

// The order of the tests is the order of precedence: a locked button looks locked even if it is
// selected, and a selected one keeps its colour while hovered. Locked and disabled faces are never
// shown pressed.
FaceStyle HudRenderer::faceFor(bool enabled, bool selected, bool locked, bool pressed,
                               bool hovered) const {
  if (locked) return {HudSkin::kLocked, HudSkin::kDisabledLip, HudSkin::kDisabledInk, false};
  if (!enabled)
    return {HudSkin::kDisabledFace, HudSkin::kDisabledLip, HudSkin::kDisabledInk, false};
  if (selected)
    return {colourOf(palette_->selected), HudSkin::kSelectedLip, HudSkin::kText, pressed};
  const ImU32 face = pressed   ? HudSkin::kFacePressed
                     : hovered ? HudSkin::kFaceHovered
                               : HudSkin::kFace;
  return {face, HudSkin::kLip, HudSkin::kInk, pressed};
}

// Input comes first and painting second, so the face shows this frame's press. The style is chosen
// from the state, the painter returns the face's rectangle, and the picture, icon or caption is
// placed in that rectangle instead of the node's.
void HudRenderer::drawButton(const HudNode& node, engine::Engine& engine) {
  auto& button = *node.object->getComponent<engine::Button>();
  // State is read from the scene: showing or hiding a child named "Lock" or "On" is enough to
  // change the button's look. A lock alone does not stop clicks here; that depends on the button
  // being interactable and enabled.
  const bool locked = showsChild(*node.object, "Lock");
  const bool selected = showsChild(*node.object, "On");
  const bool enabled = button.interactable() && button.enabled();
  const float s = layout_.scale();
  // The button takes a fingertip's worth around it, however small it is drawn.
  const HudRect hit = HudSkin::touchTarget(node.rect, s, faces_);
  ImGui::SetCursorScreenPos(topLeft(hit));
  ImGui::BeginDisabled(!enabled);
  // Dear ImGui reports the click on release over the button, and reports none while the item is
  // disabled.
  if (ImGui::InvisibleButton("##button", sizeOf(hit))) runner::InputRecorder::click(button);
  // Both are needed: the item stays active while held even if the finger slides off, and then the
  // button should look released, as letting go there does not click.
  const bool pressed = ImGui::IsItemActive() && ImGui::IsItemHovered();
  const bool hovered = ImGui::IsItemHovered();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const FaceStyle style = faceFor(enabled, selected, locked, pressed, hovered);
  const HudRect face = HudPainter::face(list, node.rect, s, style);
  if (selected) {
    list.AddRect(topLeft(face), bottomRight(face), HudPainter::faded(HudSkin::kText),
                 std::min(HudSkin::kButtonRounding * s, face.height() / 2), 0, HudSkin::kRim * s);
  }
  if (!button.picture.empty()) drawPicture(button, face, engine, locked);
  const float room = face.height() * 0.72f;
  // An icon takes the place of all text and is drawn over a picture if both are set.
  if (button.icon != engine::ButtonIcon::None) {
    HudIcons::draw(list, iconOf(button.icon), centreOf(face), std::min(room, face.width() * 0.8f),
                   HudSkin::kIcon);
  } else if (!button.picture.empty()) {
    // Chosen by the picture's name, not by whether it loaded, so a card whose file cannot be read
    // still shows its number and lock.
    drawCardCaption(button, face, locked);
  } else {
    // A button without a caption shows its object's name.
    const char* caption =
        button.caption.empty() ? node.object->name().c_str() : button.caption.c_str();
    HudRect text = face;
    if (locked) {
      // On a face 200 wide and 50 high the room is 36, less than 30% of the width, so the lock is
      // 36 wide, centred 32.4 from the left, and the caption's area starts at 57.6. On a narrow
      // face the width sets the size.
      const float icon = std::min(room, face.width() * 0.3f);
      HudIcons::draw(list, HudIcon::Lock, {face.x0 + icon * 0.9f, (face.y0 + face.y1) / 2}, icon,
                     HudSkin::kDisabledInk);
      text.x0 += icon * 1.6f;
    }
    const float pad = ImGui::GetStyle().FramePadding.x;
    HudPainter::centredText(list, {text.x0 + pad, text.y0, text.x1 - pad, text.y1}, style.ink,
                            caption);
  }
  ImGui::EndDisabled();
}

void HudRenderer::drawPicture(const engine::Button& button, const HudRect& face,
                              engine::Engine& engine, bool locked) {
  const engine::Content* content = engine::SceneManager::of(engine).content();
  if (!content) return;
  const HudPictures::Picture picture =
      pictures_.get(content->root(), button.picture, button.sceneObject().path());
  // The lookup has already reported a failure; the plain face beneath stays visible.
  if (!picture.texture) return;
  const float s = layout_.scale();
  // The picture is inset by the rim's width, so the face's edge still frames it.
  const float inset = HudSkin::kRim * s;
  const HudRect r{face.x0 + inset, face.y0 + inset, face.x1 - inset, face.y1 - inset};
  // Cropped to the card's shape from the middle, never stretched.
  const float cardAspect = r.width() / std::max(r.height(), 1.0f);
  const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
  ImVec2 uv0{0, 0}, uv1{1, 1};
  // A picture wider than the card loses its sides. At 16:9 on a 4:3 card, keep is 1.333 / 1.778 =
  // 0.75, so u runs from 0.125 to 0.875 and v stays whole.
  if (aspect > cardAspect) {
    const float keep = cardAspect / aspect;
    uv0.x = (1 - keep) / 2;
    uv1.x = 1 - uv0.x;
  } else {
    // A taller picture loses top and bottom: a square one on a card of 2:1 keeps half, v from 0.25
    // to 0.75. With equal shapes keep is 1 and nothing is cut.
    const float keep = aspect / cardAspect;
    uv0.y = (1 - keep) / 2;
    uv1.y = 1 - uv0.y;
  }
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float rounding = std::min(HudSkin::kButtonRounding * s, r.height() / 2);
  // The colour multiplies the picture's own, so white leaves it unchanged apart from the style's
  // alpha.
  list.AddImageRounded(
      reinterpret_cast<ImTextureID>(picture.texture), topLeft(r), bottomRight(r), uv0, uv1,
      HudPainter::faded(locked ? HudSkin::kLockedPicture : IM_COL32_WHITE), rounding);
  if (locked)
    list.AddRectFilled(topLeft(r), bottomRight(r), HudPainter::faded(HudSkin::kLockedVeil),
                       rounding);
}

void HudRenderer::drawCardCaption(const engine::Button& button, const HudRect& face, bool locked) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  if (locked) {
    HudIcons::draw(list, HudIcon::Lock, centreOf(face),
                   std::min(face.width(), face.height()) * 0.45f, HudSkin::kIcon);
  }
  // The level's number on a badge in the card's corner.
  const char* caption = button.caption.c_str();
  // Measured at the size it is drawn with below, not at the window's current font size, or the
  // badge would not fit its text.
  const float size = ImGui::GetFontSize() * HudSkin::kTitleShare;
  const ImVec2 text = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, caption);
  const float pad = 8 * s;
  // At least as wide as it is high. At scale 1, a digit 10 by 24 gives max(26, 32) = 32, a round
  // badge; a text 30 wide gives 46, a pill.
  const float side = std::max(text.x + 2 * pad, text.y + pad);
  const HudRect badge{face.x0 + pad, face.y0 + pad, face.x0 + pad + side,
                      face.y0 + pad + text.y + pad};
  list.AddRectFilled(topLeft(badge), bottomRight(badge),
                     HudPainter::faded(locked ? HudSkin::kLocked : HudSkin::kFace),
                     badge.height() / 2);
  list.AddRect(topLeft(badge), bottomRight(badge), HudPainter::faded(HudSkin::kIconOutline),
               badge.height() / 2, 0, 1.5f * s);
  list.AddText(ImGui::GetFont(), size, {(badge.x0 + badge.x1 - text.x) / 2, badge.y0 + pad / 2},
               HudPainter::faded(locked ? HudSkin::kDisabledInk : HudSkin::kInk), caption);
}

// An interactable, enabled slider becomes a caption beside a draggable track; any other becomes a
// plain progress bar with no text and no input.
void HudRenderer::drawSlider(const HudNode& node) {
  auto& slider = *node.object->getComponent<engine::Slider>();
  // The scene may give the two ends in either order; from here on low is the smaller.
  const float low = std::min(slider.minValue(), slider.maxValue());
  const float high = std::max(slider.minValue(), slider.maxValue());
  // A value of 2.5 between 0 and 10 gives 0.25. Values outside the range stop at the ends, and an
  // empty range gives 0 instead of dividing by zero.
  const float fraction =
      high > low ? std::clamp((slider.value() - low) / (high - low), 0.0f, 1.0f) : 0.0f;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  const float rounding = std::min(HudSkin::kButtonRounding * s, node.rect.height() / 2);
  HudPainter::shadow(list, node.rect, rounding, s * 0.5f);
  list.AddRectFilled(topLeft(node.rect), bottomRight(node.rect),
                     HudPainter::faded(HudSkin::kSliderFrame), rounding);
  list.AddRect(topLeft(node.rect), bottomRight(node.rect), HudPainter::faded(HudSkin::kPanelRim),
               rounding, 0, HudSkin::kRim * s * 0.6f);
  if (!slider.interactable() || !slider.enabled()) {
    // A bar that shows progress: filled up to the value.
    const float pad = 4 * s;
    // At scale 1, a slider 208 wide has 200 inside its padding, so a fraction of 0.25 fills 50.
    const HudRect bar{node.rect.x0 + pad, node.rect.y0 + pad,
                      node.rect.x0 + pad + (node.rect.width() - 2 * pad) * fraction,
                      node.rect.y1 - pad};
    if (fraction > 0)
      list.AddRectFilled(topLeft(bar), bottomRight(bar), HudPainter::faded(HudSkin::kFace),
                         rounding);
    return;
  }
  // The text stands beside the track, as wide as its widest value, so neither the knob nor
  // a change of value moves it over the other.
  const std::string_view caption = slider.caption.empty() ? node.object->name() : slider.caption;
  // Both ends are measured, and then the current value too, since a value such as 2.5 can be
  // written wider than either end.
  float widest = 0;
  for (const float end : {low, high}) {
    SliderText::write(scratch_, caption, end, slider.wholeNumbers());
    widest = std::max(widest, ImGui::CalcTextSize(scratch_.c_str()).x);
  }
  // Written last on purpose: the scratch text must hold the current value when it is drawn below.
  SliderText::write(scratch_, caption, slider.value(), slider.wholeNumbers());
  widest = std::max(widest, ImGui::CalcTextSize(scratch_.c_str()).x);
  const SliderRects parts = HudLayout::sliderParts(node.rect, widest, s);
  const HudRect& text = parts.text;
  list.PushClipRect(topLeft(text), bottomRight(text), true);
  const float pad = HudLayout::kPadding * s;
  // A large text size shrinks to the widest value's fit, so the text keeps still as it moves.
  const float fit = widest > 0 ? std::clamp((text.width() - 2 * pad) / widest, 0.1f, 1.0f) : 1.0f;
  const float fontSize = ImGui::GetFontSize() * fit;
  list.AddText(ImGui::GetFont(), fontSize, {text.x0 + pad, (text.y0 + text.y1 - fontSize) / 2},
               HudPainter::faded(HudSkin::kText), scratch_.c_str());
  list.PopClipRect();

  // Dear ImGui's own slider takes the drags, unseen; the groove, its fill and the knob are
  // drawn where its grab is, so the knob stays under the finger.
  const HudRect& track = parts.track;
  const float knob = std::min(track.height() * 0.8f, HudSkin::kKnobSize * s);
  // Gives the hidden grab the drawn knob's width, so both have the same travel along the track.
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, knob);
  // Dear ImGui makes a slider as high as its font plus twice this padding. A track 60 high with a
  // font of 20 needs 20, which makes the whole track's height draggable.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(ImGui::GetStyle().FramePadding.x,
                             std::max((track.height() - ImGui::GetFontSize()) / 2, 0.0f)));
  constexpr ImGuiCol kUnseen[] = {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive,
                                  ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive};
  for (const ImGuiCol part : kUnseen)
    ImGui::PushStyleColor(part, IM_COL32_BLACK_TRANS);
  ImGui::SetCursorScreenPos(topLeft(track));
  ImGui::SetNextItemWidth(track.width());
  // A copy for the widget to edit; the slider itself changes only through the recorder.
  float value = slider.value();
  // A drag takes the player's path: the value goes through setValue, so the listeners and
  // the scene's bindings hear of it.
  if (ImGui::SliderFloat("##value", &value, low, high, ""))
    runner::InputRecorder::setValue(slider, value);
  // Asks about the last item, so it has to stay directly behind the slider, before another item is
  // submitted.
  const bool held = ImGui::IsItemActive();
  ImGui::PopStyleColor(static_cast<int>(std::size(kUnseen)));
  ImGui::PopStyleVar(2);
  const SliderKnob at = HudLayout::sliderKnob(track, knob, fraction);
  const float groove = std::max(6 * s, 2.0f);
  const float y = (track.y0 + track.y1) / 2;
  list.AddRectFilled({at.x0, y - groove / 2}, {at.x1, y + groove / 2},
                     HudPainter::faded(HudSkin::kGroove), groove / 2);
  // The fill ends at the knob's centre, where the knob drawn later hides its end.
  list.AddRectFilled({at.x0, y - groove / 2}, {at.centre, y + groove / 2},
                     HudPainter::faded(HudSkin::kFace), groove / 2);
  ControlLabels::sliderEnds(list, slider, track);
  const ImVec2 centre{at.centre, y};
  list.AddCircleFilled({centre.x, centre.y + 2 * s}, knob / 2, HudPainter::faded(HudSkin::kShadow),
                       32);
  list.AddCircleFilled(
      centre, knob / 2,
      HudPainter::faded(held ? colourOf(palette_->selected) : HudSkin::kSliderKnob), 32);
  list.AddCircle(centre, knob / 2, HudPainter::faded(HudSkin::kLip), 32, 3 * s);
}

void HudRenderer::drawJoystick(const HudNode& node, engine::Engine& engine) {
  auto& stick = *node.object->getComponent<engine::Joystick>();
  // The shorter side sets the circle, so it stays inside the node's rectangle.
  const float radius = std::min(node.rect.width(), node.rect.height()) / 2;
  const ImVec2 centre = centreOf(node.rect);
  const float travel = radius * 0.62f;
  // Input is handled before the stick's values are read for the knob, so the knob is drawn with
  // what this frame's input left in them.
  input_.workJoystick(stick, node.rect, {centre.x, centre.y}, travel, deaf_);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  list.AddCircleFilled(centre, radius, HudPainter::faded(HudSkin::kControlFill), 48);
  list.AddCircle(centre, radius, HudPainter::faded(colourOf(palette_->marker)), 48, 4 * s);
  list.AddCircle(centre, travel, HudPainter::faded(HudSkin::kGroove), 48, 2 * s);
  // Screen y grows downwards, so a push up is subtracted. With a radius of 100 the travel is 62,
  // and a stick at 0.5 across and 1 up puts the knob 31 right of and 62 above the centre.
  const ImVec2 knob{centre.x + stick.horizontal() * travel, centre.y - stick.vertical() * travel};
  const float knobRadius = radius * 0.36f;
  list.AddCircleFilled({knob.x, knob.y + 3 * s}, knobRadius, HudPainter::faded(HudSkin::kShadow),
                       32);
  list.AddCircleFilled(knob, knobRadius, HudPainter::faded(HudSkin::kKnob), 32);
  list.AddCircle(knob, knobRadius * 0.62f, HudPainter::faded(HudSkin::kGroove), 32, 3 * s);
  const ImVec2 window = ImGui::GetIO().DisplaySize;
  ControlLabels::stick(list, engine, stick, centre.x, centre.y, radius, window.x, window.y);
}

// The id must differ from the others under the same node: the driving controls are all drawn while
// one canvas is the current node. The hold is asked first, so the colour and icon follow this
// frame's state.
bool HudRenderer::holdArea(const char* id, const HudRect& rect, HudIcon icon, ImU32 iconColour) {
  const bool held = input_.hold(id, rect, deaf_).held;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  const float rounding = std::min(rect.width(), rect.height()) * 0.28f;
  HudPainter::shadow(list, rect, rounding, s * 0.5f);
  list.AddRectFilled(topLeft(rect), bottomRight(rect),
                     HudPainter::faded(held ? colourOf(palette_->selected) : HudSkin::kControlFill),
                     rounding);
  list.AddRect(topLeft(rect), bottomRight(rect), HudPainter::faded(HudSkin::kControlRim), rounding,
               0, HudSkin::kRim * s);
  // A held control's icon sinks a little, as a pressed pedal does.
  const ImVec2 centre = centreOf(rect);
  const float size = std::min(rect.width(), rect.height()) * (held ? 0.74f : 0.8f);
  HudIcons::draw(list, icon, {centre.x, centre.y + (held ? 3 * s : 0.0f)}, size, iconColour);
  return held;
}

void HudRenderer::drawGasPedal(const HudNode& node, bool deviceGas) {
  auto& pedal = *node.object->getComponent<engine::GasPedal>();
  // The area stands left of the `||` so that it is evaluated even when a device holds the gas; the
  // other way round the pedal would vanish and miss touches while a key is down.
  input_.pressPedal(pedal,
                    holdArea("##pedal", node.rect, HudIcon::GasPedal, HudSkin::kGas) || deviceGas);
}

TouchDrive HudRenderer::drawDriveControls(const HudRect& canvas, engine::Engine& engine) {
  engine::VehicleKit& kit = engine::VehicleKit::of(engine);
  // No pedals in a cut-scene, nor for a vehicle held in place (working its arm, say).
  engine::CarController* car = kit.driven();
  // A vehicle without a rigid body does not count as held in place and gets its controls.
  const auto* body = car ? car->sceneObject().getComponent<engine::RigidBody>() : nullptr;
  // The empty result is still handed to setTouchDrive by drawNode, so a touch from an earlier
  // frame does not linger once the controls are gone.
  if (!followView_ || !car || (body && body->isKinematic())) return {};
  const float s = layout_.scale();
  const DriveControlRects r = HudLayout::driveControls(canvas, s);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  // Only the fields of the chosen scheme are filled; the others keep their defaults.
  TouchDrive touch;
  switch (kit.controlScheme()) {
    case engine::ControlScheme::TouchButtons:
      touch.left = holdArea("##left", r.left, HudIcon::ArrowLeft, HudSkin::kIcon);
      touch.right = holdArea("##right", r.right, HudIcon::ArrowRight, HudSkin::kIcon);
      break;
    case engine::ControlScheme::SteeringWheel: {
      const float radius = r.wheel.width() / 2;
      touch.wheelDegrees = input_.wheelDegrees(r.wheel, deaf_);
      // While nobody holds the wheel it shows the vehicle's current steering, so a steer of 0.5
      // turns it half way to its lock. The result's own angle stays empty then, which tells a
      // resting wheel from one held at zero degrees.
      const float degrees =
          touch.wheelDegrees.value_or(kit.input().steer * engine::kSteeringWheelLockDegrees);
      // The wheel is drawn in radians: 90 degrees becomes about 1.571.
      const float turn = degrees * 3.14159265f / 180.0f;
      const ImU32 rim = touch.wheelDegrees ? colourOf(palette_->selected) : HudSkin::kIcon;
      HudIcons::wheel(list, centreOf(r.wheel), radius * 0.92f, turn, rim, HudSkin::kBrake);
      break;
    }
    case engine::ControlScheme::Tilt:
      // Tilt has no control to hold, so a text takes the steering's place, positioned at the right
      // edge of the left key's area.
      HudPainter::backedText(list, centreOf(r.left).x + r.left.width() / 2, centreOf(r.left).y,
                             HudSkin::kText, "tilt: mouse / stick", s);
      break;
  }
  // The pedals are the same in every scheme, so they follow the switch.
  touch.brake = holdArea("##brake", r.brake, HudIcon::BrakePedal, HudSkin::kBrake);
  touch.gas = holdArea("##gas", r.gas, HudIcon::GasPedal, HudSkin::kGas);
  return touch;
}

}  // namespace desktop
