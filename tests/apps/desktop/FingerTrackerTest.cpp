/*
 * Drives a FingerTracker with scripted touches and checks which finger holds which on-screen
 * control. Each case is a list of steps, built by small helpers and replayed in order on a fresh
 * tracker. Touch steps go in as SDL events, while hold steps ask for a control as a frame does
 * when it draws it, so they both claim a finger and check the result. The end of a frame is a step
 * of its own, because taps and undrawn controls depend on where it falls.
 */
#include "desktop/FingerTracker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace desktop {
namespace {

constexpr float kWidth = 640;
constexpr float kHeight = 360;
constexpr SDL_TouchID kScreen = 7;
constexpr SDL_TouchID kOtherScreen = 8;
constexpr FingerTracker::ControlId kStick = 11;
constexpr FingerTracker::ControlId kGas = 12;

// The stick fills the top left corner and the gas the bottom right, so (50, 50) is in the first,
// (600, 300) in the second and (300, 200) in neither.
HudRect rectOf(FingerTracker::ControlId control) {
  return control == kStick ? HudRect{0, 0, 100, 100} : HudRect{540, 260, 640, 360};
}

/// One thing that happens to the tracker, positions in window pixels.
struct Step {
  enum Op { Event, Hold, Count, EndFrame, ReleaseAll } op;
  Uint32 type = 0;
  SDL_TouchID touch = kScreen;
  SDL_FingerID finger = 0;  // for Hold, the finger expected to hold; -1 for none
  // A negative x means that the position is not checked.
  float x = -1, y = -1;     // for Hold, where that finger is expected, if given
  FingerTracker::ControlId control = 0;
  int count = 0;
};

Step down(SDL_FingerID f, float x, float y, SDL_TouchID touch = kScreen) {
  return {Step::Event, SDL_FINGERDOWN, touch, f, x, y};
}
Step move(SDL_FingerID f, float x, float y) {
  return {Step::Event, SDL_FINGERMOTION, kScreen, f, x, y};
}
/// Lifted where it is: SDL gives the spot with the lift.
Step up(SDL_FingerID f, float x = 0, float y = 0) {
  return {Step::Event, SDL_FINGERUP, kScreen, f, x, y};
}
Step held(FingerTracker::ControlId control, SDL_FingerID f, float x = -1, float y = -1) {
  return {Step::Hold, 0, kScreen, f, x, y, control};
}
// The id -1 makes the step expect a null finger. The control still counts as drawn in this frame.
Step free(FingerTracker::ControlId control) {
  return held(control, -1);
}
Step count(int n) {
  return {.op = Step::Count, .count = n};
}
const Step endFrame{Step::EndFrame};
const Step releaseAll{Step::ReleaseAll};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

std::vector<Case> cases() {
  std::vector<Step> crowded;
  // Fills the storage with fingers outside both controls. The ids and counts below rely on a
  // capacity of 10: finger 11 finds no room and its lift changes nothing, but lifting finger 1
  // makes room for finger 12.
  for (SDL_FingerID f = 1; f <= FingerTracker::kCapacity; ++f)
    crowded.push_back(down(f, 300, 200));
  crowded.insert(crowded.end(), {down(11, 50, 50), free(kStick), count(10), up(11), count(10),
                                 endFrame, up(1), down(12, 50, 50), held(kStick, 12), count(10)});
  // The count covers fingers still down, whereas a tap begun and ended within one frame keeps its
  // hold until that frame ends. So after down and up the count is 0 and the stick is still held. A
  // finger that was already holding in an earlier frame lets go as soon as it lifts. Two frame
  // ends with no hold step between them stand for a frame in which the control was not drawn.
  return {
      {"a finger down in a control holds it wherever it slides until lifted",
       {down(1, 50, 50), held(kStick, 1, 50, 50), endFrame, move(1, 300, 200),
        held(kStick, 1, 300, 200), endFrame, up(1), free(kStick), count(0)}},
      {"a finger down outside every control holds nothing, even sliding into one",
       {down(1, 300, 200), free(kStick), free(kGas), endFrame, move(1, 50, 50), free(kStick),
        count(1)}},
      {"two fingers hold two controls at once and each lets go alone",
       {down(1, 50, 50), down(2, 600, 300), held(kStick, 1), held(kGas, 2), endFrame, up(1),
        free(kStick), held(kGas, 2)}},
      {"a second finger in a held control takes nothing, then or later",
       {down(1, 50, 50), held(kStick, 1), endFrame, down(2, 60, 60), held(kStick, 1), endFrame,
        up(1), free(kStick), endFrame, free(kStick), count(1)}},
      {"a tap between two frames presses for one frame",
       {down(1, 50, 50), up(1), count(0), held(kStick, 1), endFrame, free(kStick)}},
      {"a control left undrawn for a frame lets go for good",
       {down(1, 50, 50), held(kStick, 1), endFrame, endFrame, free(kStick), count(1)}},
      {"after releasing all, no finger down takes hold",
       {down(1, 50, 50), held(kStick, 1), endFrame, down(2, 600, 300), releaseAll, free(kStick),
        free(kGas), endFrame, free(kStick), free(kGas), count(2)}},
      {"a lift or a slide without a down is ignored",
       {up(5), move(6, 50, 50), free(kStick), count(0)}},
      {"an id used again after a tap is a new finger",
       {down(1, 50, 50), up(1, 55, 55), down(1, 600, 300), held(kStick, 1, 55, 55),
        held(kGas, 1, 600, 300), endFrame, free(kStick), held(kGas, 1), count(1)}},
      {"a down without the lift before it starts a new touch",
       {down(1, 50, 50), held(kStick, 1), endFrame, down(1, 600, 300), free(kStick),
        held(kGas, 1, 600, 300), count(1)}},
      {"the same id on another touch screen is another finger",
       {down(1, 50, 50), down(1, 600, 300, kOtherScreen), held(kStick, 1, 50, 50),
        held(kGas, 1, 600, 300), count(2)}},
      {"the fingers SDL makes up from the mouse are left out",
       {down(1, 50, 50, SDL_MOUSE_TOUCHID), free(kStick), count(0)}},
      {"fingers beyond the storage hold nothing until one is lifted", crowded},
  };
}

// A failed ASSERT leaves this function alone, so the later steps of the case still run.
void run(FingerTracker& fingers, const Step& step) {
  switch (step.op) {
    case Step::Event: {
      SDL_Event event{};
      event.type = step.type;
      event.tfinger.touchId = step.touch;
      event.tfinger.fingerId = step.finger;
      // SDL reports touches as fractions of the window, so pixels are divided here and the tracker
      // scales them back: 300 of 640 goes in as 0.46875. The position checks allow 1e-3 for the
      // rounding.
      event.tfinger.x = step.x / kWidth;
      event.tfinger.y = step.y / kHeight;
      fingers.handle(event, kWidth, kHeight);
      break;
    }
    case Step::Hold: {
      const FingerTracker::Finger* finger = fingers.hold(step.control, rectOf(step.control));
      if (step.finger < 0) {
        EXPECT_EQ(finger, nullptr);
        break;
      }
      ASSERT_NE(finger, nullptr);
      EXPECT_EQ(finger->id, step.finger);
      if (step.x >= 0) {
        EXPECT_NEAR(finger->x, step.x, 1e-3);
        EXPECT_NEAR(finger->y, step.y, 1e-3);
      }
      break;
    }
    case Step::Count:
      EXPECT_EQ(fingers.count(), step.count);
      break;
    case Step::EndFrame:
      fingers.endFrame();
      break;
    case Step::ReleaseAll:
      fingers.releaseAll();
      break;
  }
}

TEST(FingerTrackerTest, FingersTakeHoldOnlyWhereTheyGoDownAndKeepItUntilLifted) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    FingerTracker fingers;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // Steps are numbered from 0 within their case, so a failure names both the case and the
      // position in its list.
      SCOPED_TRACE("step " + std::to_string(i));
      run(fingers, c.steps[i]);
    }
  }
}

}  // namespace
}  // namespace desktop
