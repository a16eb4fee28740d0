/*
 * Checks which hint the board picks as steps and hints are switched on and off, finished or
 * destroyed. Each hint sits under a step object of its own, and the tests change that step, the
 * hint or its doneWhen object, then compare the text of the board's current hint.
 */
#include "screens/HintBoard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "screens/TaskHint.h"

namespace game {
namespace {

class HintBoardTest : public engine::test::EngineTest {
 protected:
  /// A hint of `order` on an object of its own under a step object, both active.
  TaskHint& hint(const std::string& text, int order = 0) {
    auto& step = engine_.createObject(text + " step");
    auto& object = engine_.createObject(text, &step);
    auto& h = object.addComponent<TaskHint>();
    h.text = text;
    h.order = order;
    return h;
  }
  // Relies on hint() having given the object a parent.
  static engine::SceneObject& stepOf(const TaskHint& h) {
    return h.sceneObject().transform().parent()->sceneObject();
  }
  std::string shown() {
    const TaskHint* h = HintBoard::of(engine_).current();
    return h ? h->text : "(none)";
  }
};

TEST_F(HintBoardTest, TheEarliestStepShowsAndAmongEqualsTheLastOneOn) {
  TaskHint& drive = hint("drive", 1);
  TaskHint& pick = hint("pick", 2);
  TaskHint& drop = hint("drop", 2);
  frames(1);
  EXPECT_EQ(shown(), "drive") << "a later step on from the start waits its turn";
  stepOf(drive).setActive(false);
  frames(1);
  EXPECT_EQ(shown(), "drop") << "of equal orders the one on last";
  // Switching off and on makes "pick" the latest one on, although "drop" was created after it.
  stepOf(pick).setActive(false);
  stepOf(pick).setActive(true);
  frames(1);
  EXPECT_EQ(shown(), "pick") << "a hint on again goes over its equals";
  stepOf(pick).setActive(false);
  frames(1);
  EXPECT_EQ(shown(), "drop") << "the one under it shows again";
  // Disables the component and leaves its step active; the other two steps are already off, so
  // nothing remains to show.
  drop.setEnabled(false);
  frames(1);
  EXPECT_EQ(shown(), "(none)");
}

TEST_F(HintBoardTest, AHintIsDoneWhileItsDoneWhenObjectIsOnAndAGoneHintNeverShows) {
  TaskHint& lower = hint("lower the bucket", 1);
  TaskHint& scrape = hint("scrape", 2);
  auto& working = engine_.createObject("Working");
  working.setActive(false);
  lower.doneWhen = working;
  frames(1);
  EXPECT_EQ(shown(), "lower the bucket");
  working.setActive(true);
  // No frame runs in between, so the board has to look at doneWhen when it is asked.
  EXPECT_EQ(shown(), "scrape");
  working.setActive(false);
  EXPECT_EQ(shown(), "lower the bucket") << "done only while it is on";

  engine_.destroy(stepOf(lower));
  engine_.destroy(stepOf(scrape));
  frames(1);
  EXPECT_EQ(shown(), "(none)");
}

}  // namespace
}  // namespace game
