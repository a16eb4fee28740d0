#include "desktop/HudRenderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "desktop/ControlLabels.h"
#include "desktop/HudFont.h"
#include "desktop/HudVeil.h"
#include "desktop/ImGuiRect.h"
#include "desktop/ScreenOverlay.h"
#include "desktop/SliderText.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/joystick/Joystick.h"
#include "engine/physics/RigidBody.h"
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

/// A draw-list colour with the style's alpha applied, so a control under a modal page fades
/// as the widgets around it do.
ImU32 faded(ImU32 colour) {
  return ImGui::GetColorU32(colour);
}

ImU32 colourOf(const engine::Colour& c) {
  return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a));
}

/// The font size at which `text` fits `width`: the HUD's own, or smaller for a text that a
/// large text size would push past its box.
float fittedFontSize(const char* text, float width) {
  const float size = ImGui::GetFontSize();
  const float wide = ImGui::CalcTextSize(text).x;
  return wide > width && wide > 0 ? std::max(size * width / wide, 1.0f) : size;
}

/// Writes `text` centred in `r`, shrunk to fit across.
void centredText(ImDrawList& list, const HudRect& r, ImU32 colour, const char* text) {
  const float fontSize = fittedFontSize(text, r.width());
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text);
  list.AddText(ImGui::GetFont(), fontSize, {(r.x0 + r.x1 - size.x) / 2, (r.y0 + r.y1 - size.y) / 2},
               colour, text);
}

/// Whether `object` has a shown child called `name` (a level button's lock, a toggle's
/// "On").
bool showsChild(const engine::SceneObject& object, std::string_view name) {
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

}  // namespace

engine::Result<std::unique_ptr<HudRenderer>> HudRenderer::create(SDL_Window* window) {
  std::unique_ptr<HudRenderer> hud(new HudRenderer(window));
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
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
  hud->fontFile_ = findHudFont();
  return hud;
}

HudRenderer::~HudRenderer() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void HudRenderer::loadFont(float scale, float textScale) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  const float size = std::max(std::round(kFontSize * scale * textScale), 10.0f);
  addHudFont(io, fontFile_, size);
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
  ImGuiStyle& style = ImGui::GetStyle();
  style = ImGuiStyle();
  ImGui::StyleColorsDark(&style);
  style.FrameRounding = 6;
  style.GrabRounding = 6;
  style.GrabMinSize = 24;
  style.ScaleAllSizes(scale);
  fontScale_ = scale;
  textScale_ = textScale;
  fontPixels_ = size;
}

void HudRenderer::draw(engine::Engine& engine, bool deviceGas,
                       std::span<ScreenOverlay* const> overlays) {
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
  if (std::abs(scale - fontScale_) > 0.01f || textScale != textScale_) loadFont(scale, textScale);
  ImGui::NewFrame();

  deviceGas = deviceGas && !covered;
  layout_.build(engine, io.DisplaySize.x, io.DisplaySize.y);
  modal_ = engine::InputCover::topmostModal(engine);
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
  for (const HudNode& node : layout_.nodes()) {
    if (veil.hides(node.object)) continue;
    deaf_ = !engine::InputCover::reaches(*node.object, modal_);
    ImGui::PushID(node.object);
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, veil.alphaFor(node.object));
    ImGui::BeginDisabled(deaf_);
    drawNode(node, engine, deviceGas && !deaf_);
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
    ImGui::PopID();
  }
  deaf_ = false;
  hint_.draw(engine, io.DisplaySize.x, io.DisplaySize.y, scale, modal_ != nullptr);
  ImGui::End();
  ImGui::PopStyleVar(2);
  // Whatever was held and is gone from the screen is let go.
  input_.endFrame();
  for (ScreenOverlay* overlay : overlays)
    overlay->draw(io.DisplaySize.x, io.DisplaySize.y, scale);

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void HudRenderer::redraw() {
  if (ImDrawData* data = ImGui::GetDrawData()) ImGui_ImplOpenGL3_RenderDrawData(data);
}

void HudRenderer::drawNode(const HudNode& node, engine::Engine& engine, bool deviceGas) {
  switch (node.kind) {
    case HudKind::Panel:
      drawPanel(node);
      break;
    case HudKind::Label:
      drawLabel(node);
      break;
    case HudKind::Button:
      drawButton(node);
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
  const game::UIManager* ui = game::UIManager::instance.get();
  if (ui && ui->driveCanvas.get() == node.object)
    input_.setTouchDrive(drawDriveControls(node.rect, engine));
}

void HudRenderer::drawPanel(const HudNode& node) {
  const auto& panel = *node.object->getComponent<engine::Panel>();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const float s = layout_.scale();
  if (panel.background.a > 0) {
    list.AddRectFilled(topLeft(node.rect), bottomRight(node.rect), colourOf(panel.background),
                       10 * s);
  }
  if (!panel.title.empty()) {
    const HudRect title{node.rect.x0, node.rect.y0 + HudLayout::kPadding * s, node.rect.x1,
                        node.rect.y0 + (HudLayout::kPadding + HudLayout::kTitleHeight) * s};
    centredText(list, title, colourOf(palette_->prompt), panel.title.c_str());
  }
}

void HudRenderer::drawLabel(const HudNode& node) {
  const auto& label = *node.object->getComponent<engine::TextLabel>();
  if (label.text().empty()) return;
  centredText(*ImGui::GetWindowDrawList(), node.rect, colourOf(label.colour()),
              label.text().c_str());
}

void HudRenderer::drawButton(const HudNode& node) {
  auto& button = *node.object->getComponent<engine::Button>();
  const bool locked = showsChild(*node.object, "Lock");
  const bool selected = showsChild(*node.object, "On");
  scratch_ = button.caption.empty() ? node.object->name() : button.caption;
  if (locked) scratch_ += "  (locked)";
  if (selected) {
    const engine::Colour& c = palette_->selected;
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(c.r, c.g, c.b, c.a));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(c.r * 1.1f, c.g * 1.1f, c.b * 1.1f, c.a));
  }
  const float room = node.rect.width() - 2 * ImGui::GetStyle().FramePadding.x;
  ImGui::SetWindowFontScale(fittedFontSize(scratch_.c_str(), room) / ImGui::GetFontSize());
  ImGui::SetCursorScreenPos(topLeft(node.rect));
  ImGui::BeginDisabled(!button.interactable() || !button.enabled());
  if (ImGui::Button(scratch_.c_str(), sizeOf(node.rect))) runner::InputRecorder::click(button);
  ImGui::EndDisabled();
  ImGui::SetWindowFontScale(1.0f);
  if (selected) ImGui::PopStyleColor(2);
}

void HudRenderer::drawSlider(const HudNode& node) {
  auto& slider = *node.object->getComponent<engine::Slider>();
  const float low = std::min(slider.minValue(), slider.maxValue());
  const float high = std::max(slider.minValue(), slider.maxValue());
  ImGui::SetCursorScreenPos(topLeft(node.rect));
  if (!slider.interactable() || !slider.enabled()) {
    const float fraction = high > low ? (slider.value() - low) / (high - low) : 0.0f;
    ImGui::ProgressBar(fraction, sizeOf(node.rect), "");
    return;
  }
  // The text stands beside the track, as wide as its widest value, so neither the knob nor
  // a change of value moves it over the other.
  const std::string_view caption = slider.caption.empty() ? node.object->name() : slider.caption;
  float widest = 0;
  for (const float end : {low, high}) {
    SliderText::write(scratch_, caption, end, slider.wholeNumbers());
    widest = std::max(widest, ImGui::CalcTextSize(scratch_.c_str()).x);
  }
  SliderText::write(scratch_, caption, slider.value(), slider.wholeNumbers());
  widest = std::max(widest, ImGui::CalcTextSize(scratch_.c_str()).x);
  const SliderRects parts = HudLayout::sliderParts(node.rect, widest, layout_.scale());
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddRectFilled(topLeft(node.rect), bottomRight(node.rect),
                     ImGui::GetColorU32(ImGuiCol_FrameBg), ImGui::GetStyle().FrameRounding);
  const HudRect& text = parts.text;
  list.PushClipRect(topLeft(text), bottomRight(text), true);
  const float pad = HudLayout::kPadding * layout_.scale();
  // A large text size shrinks to the widest value's fit, so the text keeps still as it moves.
  const float fit = widest > 0 ? std::clamp((text.width() - 2 * pad) / widest, 0.1f, 1.0f) : 1.0f;
  const float fontSize = ImGui::GetFontSize() * fit;
  list.AddText(ImGui::GetFont(), fontSize, {text.x0 + pad, (text.y0 + text.y1 - fontSize) / 2},
               ImGui::GetColorU32(ImGuiCol_Text), scratch_.c_str());
  list.PopClipRect();

  const float padding = std::max((node.rect.height() - ImGui::GetFontSize()) / 2, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      ImVec2(ImGui::GetStyle().FramePadding.x, padding));
  ImGui::SetCursorScreenPos(topLeft(parts.track));
  ImGui::SetNextItemWidth(parts.track.width());
  float value = slider.value();
  // A drag takes the player's path: the value goes through setValue, so the listeners and
  // the scene's bindings hear of it.
  if (ImGui::SliderFloat("##value", &value, low, high, ""))
    runner::InputRecorder::setValue(slider, value);
  ImGui::PopStyleVar();
  ControlLabels::sliderEnds(list, slider, parts.track);
}

void HudRenderer::drawJoystick(const HudNode& node, engine::Engine& engine) {
  auto& stick = *node.object->getComponent<engine::Joystick>();
  const float radius = std::min(node.rect.width(), node.rect.height()) / 2;
  const ImVec2 centre{(node.rect.x0 + node.rect.x1) / 2, (node.rect.y0 + node.rect.y1) / 2};
  const float travel = radius * 0.62f;
  input_.workJoystick(stick, node.rect, {centre.x, centre.y}, travel, deaf_);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddCircleFilled(centre, radius, faded(IM_COL32(20, 24, 32, 150)), 48);
  list.AddCircle(centre, radius, colourOf(palette_->marker), 48, 3 * layout_.scale());
  const ImVec2 knob{centre.x + stick.horizontal() * travel, centre.y - stick.vertical() * travel};
  list.AddCircleFilled(knob, radius * 0.36f, faded(IM_COL32(240, 240, 240, 230)), 32);
  const ImVec2 window = ImGui::GetIO().DisplaySize;
  ControlLabels::stick(list, engine, stick, centre.x, centre.y, radius, window.x, window.y);
}

bool HudRenderer::holdArea(const char* id, const HudRect& rect, const char* text) {
  const bool held = input_.hold(id, rect, deaf_).held;
  ImDrawList& list = *ImGui::GetWindowDrawList();
  list.AddRectFilled(topLeft(rect), bottomRight(rect),
                     held ? colourOf(palette_->selected) : faded(IM_COL32(20, 24, 32, 170)),
                     12 * layout_.scale());
  centredText(list, rect, faded(IM_COL32(255, 255, 255, 255)), text);
  return held;
}

void HudRenderer::drawGasPedal(const HudNode& node, bool deviceGas) {
  auto& pedal = *node.object->getComponent<engine::GasPedal>();
  input_.pressPedal(pedal, holdArea("##pedal", node.rect, "GAS") || deviceGas);
}

TouchDrive HudRenderer::drawDriveControls(const HudRect& canvas, engine::Engine& engine) {
  engine::VehicleKit& kit = engine::VehicleKit::of(engine);
  // No pedals in a cut-scene, nor for a vehicle held in place (working its arm, say).
  engine::CarController* car = kit.driven();
  const auto* body = car ? car->sceneObject().getComponent<engine::RigidBody>() : nullptr;
  if (!followView_ || !car || (body && body->isKinematic())) return {};
  const float s = layout_.scale();
  const DriveControlRects r = HudLayout::driveControls(canvas, s);
  ImDrawList& list = *ImGui::GetWindowDrawList();
  TouchDrive touch;
  switch (kit.controlScheme()) {
    case engine::ControlScheme::TouchButtons:
      touch.left = holdArea("##left", r.left, "<");
      touch.right = holdArea("##right", r.right, ">");
      break;
    case engine::ControlScheme::SteeringWheel: {
      const float radius = r.wheel.width() / 2;
      const ImVec2 centre{(r.wheel.x0 + r.wheel.x1) / 2, (r.wheel.y0 + r.wheel.y1) / 2};
      touch.wheelDegrees = input_.wheelDegrees(r.wheel, deaf_);
      const float degrees =
          touch.wheelDegrees.value_or(kit.input().steer * engine::kSteeringWheelLockDegrees);
      const float turn = degrees * 3.14159265f / 180.0f;
      list.AddCircle(centre, radius * 0.9f, faded(IM_COL32(240, 240, 240, 220)), 48, 10 * s);
      for (float spoke : {-1.5707963f, 0.5235988f, 2.6179939f}) {
        const float a = spoke + turn;
        list.AddLine(
            centre,
            {centre.x + std::cos(a) * radius * 0.85f, centre.y + std::sin(a) * radius * 0.85f},
            faded(IM_COL32(240, 240, 240, 220)), 8 * s);
      }
      break;
    }
    case engine::ControlScheme::Tilt:
      centredText(list, r.left, faded(IM_COL32(255, 255, 255, 220)), "tilt: mouse / stick");
      break;
  }
  touch.brake = holdArea("##brake", r.brake, "BRAKE");
  touch.gas = holdArea("##gas", r.gas, "GAS");
  return touch;
}

}  // namespace desktop
