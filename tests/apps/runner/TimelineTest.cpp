/*
 * Checks the event log of a game run: calls on a Timeline become JSON lines on a stream or in a
 * file, and the same calls settle the conditions that a run can wait for. The table-driven tests
 * give each case its own Timeline over a string stream, so neither text nor a reached state
 * carries over to the next case. Filters and conditions are set first, then the events are sent,
 * then the text or the reached state is compared. Filters thin out what is written, not what the
 * conditions see. The file tests work in a temporary directory and cover flushing, truncation and
 * two kinds of file failure.
 */
#include "runner/Timeline.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {
namespace {

namespace fs = std::filesystem;

// The comparison is on the exact text, so key order, spacing and number format are all part of the
// contract. Changing any of them breaks whatever reads or diffs old timelines.
TEST(TimelineTest, EachEventIsOneFlatJsonLine) {
  struct Case {
    std::function<void(Timeline&)> write;
    // Held without the final newline, which the loop adds before comparing.
    std::string line;
  };
  // Times keep a decimal point even when whole: 3 is written as 3.0. Fields that say nothing are
  // left out: an ad event has no "reason" when that text is empty, and "nonPersonalised" appears
  // only when true. The last argument of stepFailed picks the event name, "step-skipped" for true
  // and "step-failed" for false. In the error case the input holds a real newline and tab, while
  // the raw string expects the two-character JSON escapes. The bad byte FF comes out as EF BF BD,
  // the UTF-8 form of the replacement character U+FFFD.
  const std::vector<Case> cases = {
      {[](Timeline& t) { t.sceneLoaded(1.0 / 3, 20, "Menu", 0); },
       R"({"t":0.333333,"frame":20,"event":"scene-loaded","scene":"Menu","buildIndex":0})"},
      // Rounded to microseconds, so float noise never shows in a diff.
      {[](Timeline& t) { t.objectActivated(0.1 + 0.2, 18, "Canvas/Panel", true); },
       R"({"t":0.3,"frame":18,"event":"activated","path":"Canvas/Panel"})"},
      {[](Timeline& t) { t.objectActivated(2.0000004, 120, "Canvas/Panel", false); },
       R"({"t":2.0,"frame":120,"event":"deactivated","path":"Canvas/Panel"})"},
      {[](Timeline& t) { t.panelShown(3, 180, "Canvas/Win"); },
       R"({"t":3.0,"frame":180,"event":"panel-shown","path":"Canvas/Win"})"},
      {[](Timeline& t) { t.preferenceWritten(3, 180, "level", -2); },
       R"({"t":3.0,"frame":180,"event":"preference","key":"level","value":-2})"},
      {[](Timeline& t) { t.linkOpened(4, 240, "https://example.com/?a=1&b=2"); },
       R"({"t":4.0,"frame":240,"event":"link","url":"https://example.com/?a=1&b=2"})"},
      {[](Timeline& t) { t.errorLogged(5, 300, "say \"hi\"\n\tto C:\\x"); },
       R"({"t":5.0,"frame":300,"event":"error","message":"say \"hi\"\n\tto C:\\x"})"},
      // Bad UTF-8 from scene data must not lose the line nor throw.
      {[](Timeline& t) { t.errorLogged(5, 300, "bad \xff byte"); },
       "{\"t\":5.0,\"frame\":300,\"event\":\"error\",\"message\":\"bad \xEF\xBF\xBD byte\"}"},
      {[](Timeline& t) { t.inputPerformed(6, 360, "click Canvas/Play"); },
       R"({"t":6.0,"frame":360,"event":"input","description":"click Canvas/Play"})"},
      {[](Timeline& t) { t.inputRefused(7, 420, 12, "no button at Canvas/Gone"); },
       R"({"t":7.0,"frame":420,"event":"input-error","line":12,"reason":"no button at Canvas/Gone"})"},
      {[](Timeline& t) { t.stepFinished(7, 420, "road-0.json /steps/1 click Canvas/Play"); },
       R"({"t":7.0,"frame":420,"event":"step","description":"road-0.json /steps/1 click Canvas/Play"})"},
      {[](Timeline& t) { t.stepFailed(7, 420, "w.json /steps/2 wait 1 s", "late", false); },
       R"({"t":7.0,"frame":420,"event":"step-failed","description":"w.json /steps/2 wait 1 s","reason":"late"})"},
      {[](Timeline& t) { t.stepFailed(7, 420, "w.json /steps/0 click Hint", "hidden", true); },
       R"({"t":7.0,"frame":420,"event":"step-skipped","description":"w.json /steps/0 click Hint","reason":"hidden"})"},
      {[](Timeline& t) { t.adActivity(8, 480, "request", "banner", "unit-1", ""); },
       R"({"t":8.0,"frame":480,"event":"ad-request","format":"banner","unit":"unit-1"})"},
      {[](Timeline& t) { t.adActivity(8, 480, "request", "interstitial", "u", "", true); },
       R"({"t":8.0,"frame":480,"event":"ad-request","format":"interstitial","unit":"u","nonPersonalised":true})"},
      {[](Timeline& t) { t.adActivity(8, 480, "failed", "app-open", "u", "no fill"); },
       R"({"t":8.0,"frame":480,"event":"ad-failed","format":"app-open","unit":"u","reason":"no fill"})"},
      {[](Timeline& t) { t.hintShown(9, 540, "Drive to the arrow", "Level/Arrow/TaskHint"); },
       R"({"t":9.0,"frame":540,"event":"hint","text":"Drive to the arrow","path":"Level/Arrow/TaskHint"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    Timeline timeline(out);
    c.write(timeline);
    EXPECT_EQ(out.str(), c.line + "\n");
    EXPECT_FALSE(timeline.writeError());
  }
}

// A path passes if it matches any one of the filters. Matching goes by whole path parts:
// "Level/Rig" lets through itself and "Level/Rig/Arm", but not "Level/Rigger", which merely shares
// its letters, nor its parent "Level". The trailing slash in "Canvas/" makes no difference, so
// "Canvas" itself passes too.
TEST(TimelineTest, FiltersKeepOnlyActivationsAtOrUnderTheirPaths) {
  std::ostringstream out;
  Timeline timeline(out);
  timeline.addFilter("Level/Rig");
  timeline.addFilter("Canvas/");
  for (const char* path : {"Level/Rig", "Level/Rig/Arm", "Level/Rigger", "Level", "Canvas/Panel",
                           "Canvas", "CanvasTwo/Panel"})
    timeline.objectActivated(0, 0, path, true);
  // Deactivations go through the same filters as activations.
  timeline.objectActivated(0, 0, "Level/Rig/Arm", false);
  // Filters are for activations only.
  timeline.panelShown(0, 0, "Other/Panel");

  // Four of the seven activations pass, then the deactivation and the panel follow, which makes
  // six lines in the order of the calls.
  EXPECT_EQ(out.str(), R"({"t":0.0,"frame":0,"event":"activated","path":"Level/Rig"})"
                       "\n"
                       R"({"t":0.0,"frame":0,"event":"activated","path":"Level/Rig/Arm"})"
                       "\n"
                       R"({"t":0.0,"frame":0,"event":"activated","path":"Canvas/Panel"})"
                       "\n"
                       R"({"t":0.0,"frame":0,"event":"activated","path":"Canvas"})"
                       "\n"
                       R"({"t":0.0,"frame":0,"event":"deactivated","path":"Level/Rig/Arm"})"
                       "\n"
                       R"({"t":0.0,"frame":0,"event":"panel-shown","path":"Other/Panel"})"
                       "\n");
}

TEST(TimelineTest, UntilMatchesKindAndSubject) {
  struct Case {
    std::string condition;
    std::function<void(Timeline&)> events;
    bool reached;
  };
  const std::vector<Case> cases = {
      {"scene-loaded", [](Timeline& t) { t.sceneLoaded(0, 0, "Game", 1); }, true},
      {"scene-loaded:Game", [](Timeline& t) { t.sceneLoaded(0, 0, "Menu", 0); }, false},
      {"scene-loaded:Game", [](Timeline& t) { t.sceneLoaded(0, 0, "Game", 1); }, true},
      {"activated:A/B", [](Timeline& t) { t.objectActivated(0, 0, "A/B", false); }, false},
      {"deactivated:A/B", [](Timeline& t) { t.objectActivated(0, 0, "A/B", false); }, true},
      // Subjects are whole paths, not prefixes.
      {"activated:A", [](Timeline& t) { t.objectActivated(0, 0, "A/B", true); }, false},
      {"panel-shown:Canvas/Win", [](Timeline& t) { t.objectActivated(0, 0, "Canvas/Win", true); },
       false},
      {"preference:level", [](Timeline& t) { t.preferenceWritten(0, 0, "level", 2); }, true},
      {"link:https://example.com/x",
       [](Timeline& t) { t.linkOpened(0, 0, "https://example.com/x"); }, true},
      {"error", [](Timeline& t) { t.errorLogged(0, 0, "anything"); }, true},
      {"input-error", [](Timeline& t) { t.inputRefused(0, 0, 3, "why"); }, true},
      {"input", [](Timeline& t) { t.inputRefused(0, 0, 3, "why"); }, false},
      {"step-failed:w.json /steps/2 wait 1 s",
       [](Timeline& t) { t.stepFailed(0, 0, "w.json /steps/2 wait 1 s", "late", false); }, true},
      // Ad events are matched on their format.
      {"ad-shown:interstitial",
       [](Timeline& t) { t.adActivity(0, 0, "shown", "interstitial", "u", ""); }, true},
      {"ad-shown:interstitial",
       [](Timeline& t) { t.adActivity(0, 0, "shown", "app-open", "interstitial", ""); }, false},
      // Hints are matched on their text.
      {"hint:Tip the bed", [](Timeline& t) { t.hintShown(0, 0, "Tip the bed", "L/Tip"); }, true},
      {"hint:L/Tip", [](Timeline& t) { t.hintShown(0, 0, "Tip the bed", "L/Tip"); }, false},
      {"", [](Timeline& t) { t.errorLogged(0, 0, "anything"); }, false},
      // Once reached it stays reached.
      {"error",
       [](Timeline& t) {
         // This event meets the condition; the panel after it does not match and must not undo
         // that.
         t.errorLogged(0, 0, "first");
         t.panelShown(1, 60, "Canvas/Win");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    std::ostringstream out;
    Timeline timeline(out);
    timeline.setUntil(c.condition);
    // Setting a condition must not count as reaching it. Without this check, a Timeline that
    // started out as reached would pass every case that expects true.
    EXPECT_FALSE(timeline.untilReached());
    c.events(timeline);
    EXPECT_EQ(timeline.untilReached(), c.reached);
  }
}

// Watches wait like --until, each on its own, and a timeline over a stream without a buffer
// only watches: it writes nothing and reports no failed write.
TEST(TimelineTest, WatchesAreReachedEachOnItsOwn) {
  // A stream built on a null buffer is in a failed state from the start, so looking at the
  // stream's state alone would report an error here.
  std::ostream sink(nullptr);
  Timeline timeline(sink);
  // This scene is not loaded below, so the condition shows that a reached watch does not spill
  // over into it.
  timeline.setUntil("scene-loaded:Other");
  // The returned number is the handle for asking about this watch later.
  const std::size_t game = timeline.addWatch("scene-loaded:Game");
  const std::size_t won = timeline.addWatch("panel-shown");
  timeline.sceneLoaded(0, 0, "Game", 1);
  EXPECT_TRUE(timeline.watchReached(game));
  EXPECT_FALSE(timeline.watchReached(won));
  EXPECT_FALSE(timeline.untilReached());
  timeline.panelShown(1, 60, "Screens/VictoryPanel");
  EXPECT_TRUE(timeline.watchReached(won));
  EXPECT_FALSE(timeline.writeError());
}

// Conditions are checked apart from the filters: the gate lies outside "Canvas", so nothing is
// written, yet the wait ends. A run can thus stop at an event that its timeline leaves out.
TEST(TimelineTest, FilteredOutEventStillReachesUntil) {
  std::ostringstream out;
  Timeline timeline(out);
  timeline.addFilter("Canvas");
  timeline.setUntil("activated:Level/Gate");

  timeline.objectActivated(9, 540, "Level/Gate", true);

  EXPECT_TRUE(timeline.untilReached());
  EXPECT_EQ(out.str(), "");
}

// googletest builds a new fixture object for each test, so each one gets an empty directory of its
// own.
class TimelineFileTest : public ::testing::Test {
 protected:
  ~TimelineFileTest() override { fs::remove_all(root_); }

  static fs::path makeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "cg-timeline-XXXXXX").string();
    // mkdtemp creates the directory and overwrites the six X characters in place with a unique
    // suffix, so it needs a writable buffer, and the pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }

  // Filled in while the fixture is being constructed. If that throws, the destructor does not run,
  // so remove_all is not called on a path that was never made.
  fs::path root_ = makeTemporaryDirectory();
};

// The file is read while the timeline is still alive, so the line must have been flushed by the
// call itself. A run that crashes then keeps the events written up to that point.
TEST_F(TimelineFileTest, LinesAreOnDiskWhileTheTimelineIsStillOpen) {
  const fs::path path = root_ / "timeline.jsonl";
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the timeline opens. The exact comparison below then proves that opening replaces the content
  // instead of appending to it.
  std::ofstream(path) << "old run\n";

  auto opened = Timeline::open(path.string());
  ASSERT_TRUE(opened) << opened.errors().front().text();
  (*opened)->sceneLoaded(0, 0, "Menu", 0);

  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            R"({"t":0.0,"frame":0,"event":"scene-loaded","scene":"Menu","buildIndex":0})"
            "\n");
}

// A file that can't be opened fails at once, through the result of open. A file that opens but
// takes no data shows up only after an event, through writeError, and the event call itself does
// not throw.
TEST_F(TimelineFileTest, UnopenableAndUnwritableFilesAreReported) {
  // The parent directory does not exist, so opening fails with the system's "No such file or
  // directory", which the message carries at its end.
  const std::string missing = (root_ / "no-such-dir" / "timeline.jsonl").string();
  auto opened = Timeline::open(missing);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.errors().front().text(), "cannot open the timeline file '" + missing +
                                                "' for writing: No such file or directory");

  // On Linux this device opens normally but fails writes as if the disk were full.
  auto full = Timeline::open("/dev/full");
  ASSERT_TRUE(full);
  // The first star unwraps the result, the second follows the pointer that it holds.
  Timeline& timeline = **full;
  timeline.errorLogged(0, 0, "lost");
  EXPECT_EQ(timeline.writeError(), "cannot write to the timeline file '/dev/full'");
}

}  // namespace
}  // namespace runner
