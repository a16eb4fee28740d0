/*
 * Checks how a slider turns an assigned value into a stored one and whom it tells. A value is
 * clamped to the bounds, rounded when whole numbers are asked for, and compared with the current
 * one; on a change the listeners run in the order added, then the bindings call their named
 * operations on a component. The fixture puts slider and receiver into one engine, and the
 * listeners write into the receiver's call list as well, so one list shows the order across both
 * kinds. Mismatched bindings and thrown faults end up in the engine's error log instead of
 * reaching the caller of setValue().
 */
#include "engine/ui/Slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A binding target that records each call of its operations.
class Receiver : public Component {
 public:
  ENGINE_COMPONENT_TYPE()

  void takeNone() { calls.push_back("none"); }
  void takeInt(int value) { calls.push_back("int " + std::to_string(value)); }
  void takeFloat(float value) { calls.push_back("float " + std::to_string(value)); }
  void takeText(const std::string& value) { calls.push_back("text " + value); }
  // Dereferencing this empty, named reference throws, and the name travels into the log text that
  // the fault test looks for.
  void fail() { *Ref<Component>::named("missingPart"); }

  std::vector<std::string> calls;
};

const ComponentType& Receiver::componentType() {
  static const ComponentType type = ComponentType::define<Receiver>("Receiver")
                                        .base(Component::componentType())
                                        .operation("takeNone", &Receiver::takeNone)
                                        .operation("takeInt", &Receiver::takeInt)
                                        .operation("takeFloat", &Receiver::takeFloat)
                                        .operation("takeText", &Receiver::takeText)
                                        .operation("fail", &Receiver::fail)
                                        .done();
  return type;
}

class SliderTest : public ::testing::Test {
 protected:
  Binding bindingTo(std::string operation, Argument argument = {}) {
    return Binding{Ref<Component>(receiver), std::move(operation), std::move(argument)};
  }

  // Members are built in this order and destroyed in reverse. The engine needs the directory's
  // path, and the slider and receiver are references to components living in the engine, so
  // neither may be declared ahead of it.
  const test::TemporaryDirectory dataDir{"cg-slider-test"};
  Engine engine{{.dataDirectory = dataDir.path(), .errorLogFile = {}, .echoErrorsToStderr = false}};
  Slider& slider = engine.createObject("Volume").addComponent<Slider>();
  Receiver& receiver = engine.createObject("Target").addComponent<Receiver>();
};

TEST_F(SliderTest, NotifiesOnlyWhenTheClampedAndRoundedValueChanges) {
  slider.setMaxValue(10.0f);
  slider.setWholeNumbers(true);
  slider.setValueWithoutNotify(10.0f);
  slider.addListener([this](float v) { receiver.calls.push_back("heard " + std::to_string(v)); });
  struct Step {
    float input;
    float stored;
    bool heard;
  };
  // Each row after the first starts from the value the row before left. From 10, 6.6 rounds to 7
  // and is heard; from 7, -3 clamps to the lower bound 0 and is heard.
  const Step steps[] = {
      {9.8f, 10.0f, false},           // rounds to the current value
      {25.0f, 10.0f, false},          // clamps to it
      {std::nanf(""), 10.0f, false},  // ignored
      {6.6f, 7.0f, true},             // rounds to a new value
      {-3.0f, 0.0f, true},            // clamps to a new value
  };
  for (const Step& step : steps) {
    receiver.calls.clear();
    slider.setValue(step.input);
    EXPECT_EQ(slider.value(), step.stored) << "input " << step.input;
    EXPECT_EQ(receiver.calls.size(), step.heard ? 1u : 0u) << "input " << step.input;
  }
}

TEST_F(SliderTest, ChangingTheBoundsReclampsAndNotifiesOnlyOnChange) {
  slider.setMaxValue(10.0f);
  slider.setValue(7.0f);
  slider.addListener([this](float v) { receiver.calls.push_back(std::to_string(v)); });
  slider.setMinValue(2.0f);  // 7 still fits
  slider.setMaxValue(5.0f);  // 7 becomes 5
  slider.setValueWithoutNotify(4.4f);
  slider.setWholeNumbers(true);  // 4.4 becomes 4
  EXPECT_THAT(receiver.calls, ElementsAre(std::to_string(5.0f), std::to_string(4.0f)));
}

TEST_F(SliderTest, ListenersRunBeforeBindingsEachWithTheNewValue) {
  slider.bindings().push_back(bindingTo("takeFloat"));
  slider.addListener([this](float v) { receiver.calls.push_back("first " + std::to_string(v)); });
  slider.addListener([this](float) { receiver.calls.push_back("second"); });
  slider.setValue(0.5f);
  EXPECT_THAT(receiver.calls, ElementsAre("first " + std::to_string(0.5f), "second",
                                          "float " + std::to_string(0.5f)));
}

TEST_F(SliderTest, BindingsPassTheirOwnArgumentOrElseTheSliderValue) {
  struct Case {
    const char* operation;
    Argument argument;
    std::string expected;
  };
  // The first two rows share an operation: with no argument it gets the slider's 0.25, while a
  // fixed argument of 2.0 wins over the slider value.
  const Case cases[] = {
      {"takeFloat", Argument::none(), "float " + std::to_string(0.25f)},
      {"takeFloat", Argument::ofFloat(2.0f), "float " + std::to_string(2.0f)},
      {"takeInt", Argument::ofInt(3), "int 3"},
      {"takeText", Argument::ofText("dig"), "text dig"},
      {"takeNone", Argument::none(), "none"},
  };
  for (const Case& c : cases) {
    slider.bindings() = {bindingTo(c.operation, c.argument)};
    receiver.calls.clear();
    // Going back to 0 silently makes 0.25 a change again; without this the second case would find
    // the slider already at 0.25 and call nothing.
    slider.setValueWithoutNotify(0.0f);
    slider.setValue(0.25f);
    EXPECT_THAT(receiver.calls, ElementsAre(c.expected)) << c.operation;
  }
  EXPECT_EQ(engine.errorLog().count(), 0u);
}

TEST_F(SliderTest, AMismatchedBindingIsLoggedAndNotCalled) {
  struct Case {
    const char* operation;
    Argument argument;
    const char* logged;
  };
  // The slider's float is not converted to fit: an int operation whose binding has no argument is
  // refused, as is a text operation given an int.
  const Case cases[] = {
      {"takeInt", Argument::none(),
       "Receiver on 'Target'.takeInt takes int but the binding gives no argument"},
      {"takeText", Argument::ofInt(1), "takeText takes text but the binding gives int"},
      {"takeFlaot", Argument::none(), "'takeFlaot': Receiver on 'Target' has no such operation"},
  };
  for (const Case& c : cases) {
    slider.bindings() = {bindingTo(c.operation, c.argument)};
    slider.setValueWithoutNotify(0.0f);
    slider.setValue(1.0f);
    EXPECT_TRUE(engine.errorLog().contains(c.logged)) << c.operation;
    EXPECT_TRUE(engine.errorLog().contains("binding of Slider on 'Volume'")) << c.operation;
  }
  EXPECT_THAT(receiver.calls, IsEmpty());
}

TEST_F(SliderTest, ListenerAddedDuringANotificationRunsFromTheNextChange) {
  slider.addListener([this](float) {
    receiver.calls.push_back("outer");
    // Each outer call adds one more inner. The first change runs outer alone; the second runs
    // outer, which adds another, and then just the inner from the first change.
    slider.addListener([this](float) { receiver.calls.push_back("inner"); });
  });
  slider.setValue(0.5f);
  EXPECT_THAT(receiver.calls, ElementsAre("outer"));
  slider.setValue(0.6f);
  EXPECT_THAT(receiver.calls, ElementsAre("outer", "outer", "inner"));
}

TEST_F(SliderTest, ListenerRemovingAllListenersStopsTheRestButNotTheBindings) {
  // Listeners and bindings are held apart: clearing the listeners in mid-notification drops the
  // second one before its turn, while the binding still gets its call.
  slider.addListener([this](float) { slider.removeAllListeners(); });
  slider.addListener([this](float) { receiver.calls.push_back("removed"); });
  slider.bindings().push_back(bindingTo("takeNone"));
  slider.setValue(0.5f);
  EXPECT_THAT(receiver.calls, ElementsAre("none"));
}

TEST_F(SliderTest, FaultsInListenersAndOperationsAreLoggedAndTheRestStillRun) {
  slider.addListener([](float) { throw std::runtime_error("listener broke"); });
  slider.addListener([this](float) { receiver.calls.push_back("listener"); });
  // The failing entry comes first in both lists, so the later "listener" and "none" show that the
  // run goes on after each fault.
  slider.bindings() = {bindingTo("fail"), bindingTo("takeNone")};
  slider.setValue(0.5f);
  EXPECT_THAT(receiver.calls, ElementsAre("listener", "none"));
  EXPECT_TRUE(
      engine.errorLog().contains("listener broke [in Slider value-changed listener on 'Volume']"));
  EXPECT_TRUE(engine.errorLog().contains("field 'missingPart'"));
  EXPECT_TRUE(engine.errorLog().contains("[in Receiver fail on 'Target']"));
}

}  // namespace
}  // namespace engine
