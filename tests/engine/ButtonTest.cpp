#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

/// A binding target that counts its calls.
class Counter : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  void bump() { ++bumps; }
  void add(float) { ++bumps; }

  int bumps = 0;
};

const ComponentType& Counter::componentType() {
  static const ComponentType type = ComponentType::define<Counter>("Counter")
                                        .base(Component::componentType())
                                        .operation("bump", &Counter::bump)
                                        .operation("add", &Counter::add)
                                        .done();
  return type;
}

class ButtonTest : public ::testing::Test {
 protected:
  const test::TemporaryDirectory dataDir{"cg-button-test"};
  Engine engine{{.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false}};
  SceneObject& object = engine.createObject("Play");
  Button& button = object.addComponent<Button>();
  Counter& counter = engine.createObject("Target").addComponent<Counter>();
};

// Only what is on the topmost shown modal page takes clicks, whatever is drawn before or
// after it; a page that is not modal, or not shown, covers nothing.
TEST_F(ButtonTest, AModalPageOnTopKeepsClicksFromWhatLiesUnderIt) {
  SceneObject& lower = engine.createObject("Failure");
  Panel& lowerPanel = lower.addComponent<Panel>();
  Button& restart = engine.createObject("Restart", &lower).addComponent<Button>();
  SceneObject& upper = engine.createObject("Loading");
  Panel& upperPanel = upper.addComponent<Panel>();
  Button& hudPause = engine.createObject("HudPause").addComponent<Button>();
  struct Case {
    bool lowerModal, upperModal, upperShown;
    bool play, restart, hud;  // which buttons click
  };
  const Case cases[] = {
      {false, false, true, true, true, true},   // plain pages only group, they cover nothing
      {true, false, true, false, true, false},  // the failure page: only its own buttons
      {true, true, true, false, false, false},  // the loading page on top covers it all
      {true, true, false, false, true, false},  // a hidden page covers nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    lowerPanel.modal = c.lowerModal;
    upperPanel.modal = c.upperModal;
    upper.setActive(c.upperShown);
    EXPECT_EQ(button.click(), c.play);
    EXPECT_EQ(restart.click(), c.restart);
    EXPECT_EQ(hudPause.click(), c.hud);
  }
}

TEST_F(ButtonTest, ClickDoesNothingUnlessInteractableEnabledAndActive) {
  button.addListener([this] { ++counter.bumps; });
  button.clickBindings().push_back({Ref<Component>(counter), "bump", {}});
  const std::function<void(bool)> blockers[] = {
      [this](bool on) { button.setInteractable(!on); },
      [this](bool on) { button.setEnabled(!on); },
      [this](bool on) { object.setActive(!on); },
  };
  for (const auto& block : blockers) {
    block(true);
    EXPECT_FALSE(button.click());
    EXPECT_EQ(counter.bumps, 0);
    block(false);
  }
  EXPECT_TRUE(button.click());
  EXPECT_EQ(counter.bumps, 2);
}

TEST_F(ButtonTest, BadBindingsAreLoggedAndTheOthersStillFire) {
  Counter& doomed = engine.createObject("Gone").addComponent<Counter>();
  button.clickBindings() = {
      {Ref<Component>(doomed), "bump", {}},
      {Ref<Component>(counter), "add", {}},  // a click has no value to give
      {Ref<Component>(counter), "bump", {}},
  };
  engine.destroy(doomed.sceneObject());
  engine.frame(1.0 / 60);
  EXPECT_TRUE(button.click());
  EXPECT_EQ(counter.bumps, 1);
  EXPECT_TRUE(engine.errorLog().contains(
      "binding of Button on 'Play' to 'bump': the target is not set or was destroyed"));
  EXPECT_TRUE(engine.errorLog().contains(
      "Counter on 'Target'.add takes float but the binding gives no argument and the event "
      "carries no value"));
}

}  // namespace
}  // namespace engine
