/*
 * Shows the consent form as a modal ImGui dialog and passes the player's choice back to it.
 * update() stores the form and reads whether it is open; draw() shades the window, paints the box
 * and lays out the two buttons. Both the painted box and choiceRect() start from boxRect(), so the
 * buttons stay inside the box at any scale.
 */
#include "desktop/ConsentDialog.h"

#include <imgui.h>

#include "runner/ConsentForm.h"
#include "runner/InputRecorder.h"

namespace desktop {

namespace {

constexpr float kBoxWidth = 640.0f;  // reference pixels
constexpr float kBoxHeight = 300.0f;
constexpr float kButtonWidth = 240.0f;
constexpr float kButtonHeight = 56.0f;
constexpr float kMargin = 32.0f;

// Centres the box in the window. At scale 1 in 1280x720 it runs from (320, 210) to (960, 510).
HudRect boxRect(float width, float height, float scale) {
  const float w = kBoxWidth * scale;
  const float h = kBoxHeight * scale;
  return {(width - w) / 2, (height - h) / 2, (width + w) / 2, (height + h) / 2};
}

}  // namespace

// Both pointers are borrowed and used again in draw(), so they must stay valid until then. open_
// is taken anew from the form, whatever draw() left in it.
void ConsentDialog::update(runner::ConsentForm* form, engine::Engine* engine) {
  form_ = form;
  engine_ = engine;
  open_ = form_ && form_->isOpen();
}

// Measures up from the box's bottom edge and in from its sides. In the 1280x720 example both
// buttons span y 422 to 478, with Consent at x 688 to 928 and the other answer at 352 to 592.
HudRect ConsentDialog::choiceRect(consentsdk::ConsentAnswer answer, float width, float height,
                                  float scale) {
  const HudRect box = boxRect(width, height, scale);
  const float y1 = box.y1 - kMargin * scale;
  const float y0 = y1 - kButtonHeight * scale;
  const float w = kButtonWidth * scale;
  if (answer == consentsdk::ConsentAnswer::Consent) {
    const float x1 = box.x1 - kMargin * scale;
    return {x1 - w, y0, x1, y1};
  }
  const float x0 = box.x0 + kMargin * scale;
  return {x0, y0, x0 + w, y1};
}

void ConsentDialog::draw(float width, float height, float scale) {
  if (!open_) return;
  // A shade over the whole window, which takes the clicks that miss the dialog.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  // Taken on every frame the form is open, so no other window can keep the focus above it.
  ImGui::SetNextWindowFocus();
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 150));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##consent", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                   ImGuiWindowFlags_NoScrollWithMouse);
  bringToFront();
  ImDrawList& list = *ImGui::GetWindowDrawList();
  const HudRect box = boxRect(width, height, scale);
  // The box is painted into the shade's own window, so the buttons and the clicks that miss them
  // belong to one ImGui window.
  list.AddRectFilled({box.x0, box.y0}, {box.x1, box.y1}, IM_COL32(244, 244, 240, 255), 12 * scale);
  const ImU32 ink = IM_COL32(30, 30, 30, 255);
  const float x = box.x0 + kMargin * scale;
  list.AddText({x, box.y0 + kMargin * scale}, IM_COL32(20, 60, 140, 255), "Test consent form");
  list.AddText({x, box.y0 + (kMargin + 44) * scale}, ink,
               "This game and its test ad partners would like to use");
  list.AddText({x, box.y0 + (kMargin + 72) * scale}, ink,
               "your data to show you personalised ads.");

  // The order here does not place the buttons; choiceRect() does, from the answer.
  const struct {
    consentsdk::ConsentAnswer answer;
    const char* caption;
  } choices[] = {{consentsdk::ConsentAnswer::Refuse, "Do not consent"},
                 {consentsdk::ConsentAnswer::Consent, "Consent"}};
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(30, 90, 180, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(50, 115, 210, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, IM_COL32(20, 70, 150, 255));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  for (const auto& choice : choices) {
    const HudRect r = choiceRect(choice.answer, width, height, scale);
    ImGui::SetCursorScreenPos({r.x0, r.y0});
    if (ImGui::Button(choice.caption, {r.width(), r.height()}) && form_) {
      if (engine_) runner::InputRecorder::answered(*engine_, choice.answer);
      form_->answer(choice.answer);
      // Stops coversHud() reporting the dialog at once, without waiting for the next update(). The
      // loop runs on rather than returning, so that the pops and End() below still match their
      // pushes and Begin().
      open_ = false;
    }
  }
  ImGui::PopStyleColor(4);
  ImGui::End();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

}  // namespace desktop
