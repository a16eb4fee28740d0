/*
 * Checks how RunnerOptions reads a command line: which options it accepts, which it refuses and
 * with what words. Each case hands a list of arguments to parse and compares the outcome whole,
 * either with a RunnerOptions built from the defaults or with a single error. Good headless lines,
 * window lines, bad lines and requests for help or the version each have a test. Most of the work
 * is in tables, and a trace of the joined arguments tells which row failed.
 */
#include "runner/RunnerOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runner {
namespace {

using Args = std::vector<std::string_view>;

// Taking Args lets a test write the command line as a braced list. The arguments start with the
// first option; there is no program name in front.
engine::Result<RunnerOptions> parse(const Args& args) {
  return RunnerOptions::parse(args);
}

// Builds the trace text for a failing case. Each argument is turned into a std::string before the
// space is added, and the space left at the end does no harm in a trace.
std::string join(const Args& args) {
  std::string text;
  for (std::string_view arg : args)
    text += std::string(arg) + " ";
  return text;
}

TEST(RunnerOptionsTest, GoodCommandLines) {
  struct Case {
    Args args;
    // Changes a default RunnerOptions into the one expected, so a row names only the fields its
    // arguments should alter.
    std::function<void(RunnerOptions&)> expect;
  };
  // The second row mixes the two ways to give a value, "--scene Game" and "--seconds=2.5", which
  // have to mean the same. The '=' form is also the way to pass a value that itself starts with
  // "--", as in "--input=--odd-name"; given apart, it would be read as the next option.
  const std::vector<Case> cases = {
      {{"--headless"}, [](RunnerOptions&) {}},
      {{"--headless", "--realtime", "--frame-time", "0.02", "--content=content", "--data-dir",
        "/tmp/data", "--scene", "Game", "--seconds=2.5", "--until", "panel-shown:Canvas/Win",
        "--input", "moves.jsonl", "--timeline", "-", "--timeline-filter", "Canvas",
        "--timeline-filter=Level/Rig"},
       [](RunnerOptions& o) {
         o.realtime = true;
         o.frameTime = 0.02;
         o.content = "content";
         o.dataDir = "/tmp/data";
         o.scene = "Game";
         o.seconds = 2.5;
         o.until = "panel-shown:Canvas/Win";
         o.input = "moves.jsonl";
         // A lone "-" is accepted as a value here, though it is refused as an argument on its own.
         o.timeline = "-";
         // This option may be repeated, and its values are kept in the order given. That is unlike
         // --scene, where a second use is an error.
         o.timelineFilters = {"Canvas", "Level/Rig"};
       }},
      // Both bounds of the frame time are inclusive; zero lengths of run are allowed.
      {{"--frame-time=1", "--headless", "--frames", "0"},
       [](RunnerOptions& o) {
         o.frameTime = 1;
         o.frames = 0;
       }},
      {{"--headless", "--frame-time", "1e-4"}, [](RunnerOptions& o) { o.frameTime = 1e-4; }},
      {{"--headless", "--seconds", "0", "--until", "error"},
       [](RunnerOptions& o) {
         o.seconds = 0;
         o.until = "error";
       }},
      {{"--headless", "--frames", "18446744073709551615"},
       [](RunnerOptions& o) { o.frames = 18446744073709551615u; }},
      // Only the first ':' splits an until condition; only the first '=' splits an option.
      {{"--headless", "--until=link:https://example.com/a=b"},
       [](RunnerOptions& o) { o.until = "link:https://example.com/a=b"; }},
      {{"--headless", "--input=--odd-name"}, [](RunnerOptions& o) { o.input = "--odd-name"; }},
      {{"--headless", "--ad-network", "net.json", "--consent", "refresh-error"},
       [](RunnerOptions& o) {
         o.adNetwork = "net.json";
         o.consent = "refresh-error";
       }},
      {{"--headless", "--play", "road:12", "--autoplay", "--seconds", "600"},
       [](RunnerOptions& o) {
         // Split at the ':' into the mode and a level counted from 0, so 12 is the thirteenth
         // level.
         o.play = LevelChoice{"road", 12};
         o.autoplay = true;
         o.seconds = 600;
       }},
      // Without the autopilot the menu is got through and the input script plays on.
      {{"--headless", "--play=bridge:0", "--input", "moves.jsonl"},
       [](RunnerOptions& o) {
         o.play = LevelChoice{"bridge", 0};
         o.input = "moves.jsonl";
       }},
      {{"--headless", "--all-levels", "--autoplay"},
       [](RunnerOptions& o) {
         o.allLevels = true;
         o.autoplay = true;
       }},
      {{"--headless", "--all-levels", "--autoplay", "--human", "--seed", "4294967295", "--record",
        "tour.jsonl"},
       [](RunnerOptions& o) {
         o.allLevels = true;
         o.autoplay = true;
         o.human = true;
         // The largest 32-bit unsigned value, 2^32 - 1. The bad command lines try the next number,
         // 4294967296, and expect it to be refused.
         o.seed = 4294967295u;
         o.record = "tour.jsonl";
       }},
      // A replay can be recorded again.
      {{"--headless", "--input", "a.jsonl", "--record", "b.jsonl"},
       [](RunnerOptions& o) {
         o.input = "a.jsonl";
         o.record = "b.jsonl";
       }},
      {{"--headless", "--unlock-all", "--play", "bridge:3", "--autoplay"},
       [](RunnerOptions& o) {
         o.unlockAll = true;
         o.play = LevelChoice{"bridge", 3};
         o.autoplay = true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(join(c.args));
    // Starting from the defaults and comparing the whole struct also catches an option that sets a
    // field it should leave alone. Every row passes --headless, so that field is set here once.
    RunnerOptions expected;
    expected.headless = true;
    c.expect(expected);
    const auto result = parse(c.args);
    // Stops the test at the first refused line, because *result below needs a value.
    ASSERT_TRUE(result) << result.errors().front().text();
    EXPECT_EQ(*result, expected);
  }
}

// Leaves out --headless, which is what permits --windowed, --screenshot, --frame-stats, --no-hud,
// --report-controls, --fullscreen and --shot. The headless forms of most of them are refused in
// the table of bad lines.
TEST(RunnerOptionsTest, WindowCommandLines) {
  // The screenshot is taken when the run ends, so the line has to say when that is; here --frames
  // does.
  auto windowed = parse({"--windowed", "640x480", "--screenshot", "shot.png", "--frames", "5",
                         "--frame-stats", "--no-hud", "--report-controls", "--scene", "Game"});
  ASSERT_TRUE(windowed) << windowed.errors().front().text();
  const auto& o = *windowed;
  EXPECT_FALSE(o.headless);
  // The text "640x480" is split at the 'x' into width and height.
  EXPECT_EQ(o.windowed, (WindowSize{640, 480}));
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.frames, 5u);
  EXPECT_TRUE(o.frameStats);
  EXPECT_TRUE(o.noHud);
  EXPECT_TRUE(o.reportControls);
  EXPECT_TRUE(o.shots.empty());

  // With no window option the window opens at its default size; autoplay ends a run, so
  // a screenshot needs no frame count there.
  auto plain = parse({"--fullscreen", "--play", "road:0", "--autoplay", "--screenshot", "x.png",
                      "--shot", "panel-shown:A=B=a.png", "--shot", "error=e.png"});
  ASSERT_TRUE(plain) << plain.errors().front().text();
  EXPECT_TRUE(plain->fullscreen);
  // Tests false when no size was given, so a caller can tell "no size" from any real size.
  EXPECT_FALSE(plain->windowed);
  // A shot is split at its last '=', since the subject of an event may contain one:
  // "panel-shown:A=B=a.png" becomes the event "panel-shown:A=B" and the file "a.png". Splitting at
  // the first would give the file "B=a.png". Repeated shots keep their order.
  EXPECT_EQ(plain->shots,
            (std::vector<RunnerOptions::Shot>{{"panel-shown:A=B", "a.png"}, {"error", "e.png"}}));
}

TEST(RunnerOptionsTest, BadCommandLinesNameTheOption) {
  // The full list of event names as the messages print it, shared by the rows for --shot and
  // --until. A new event, or a change in the order, has to be made here as well.
  const std::string events =
      "scene-loaded, activated, deactivated, panel-shown, preference, link, error, input, "
      "input-error, step, step-failed, step-skipped, ad-request, ad-loaded, ad-failed, ad-shown, "
      "ad-impression, ad-closed, hint";
  struct Case {
    Args args;
    std::string message;
  };
  // Not const, because the generated and grouped rows below are added to it. Each row should hold
  // one fault only, since a single message is expected; that is why the --screenshot and --shot
  // rows that test something else also give --frames, which settles when the run ends.
  std::vector<Case> cases = {
      {{"--headless", "--windowed", "800x600"},
       "--windowed needs the window; leave out --headless"},
      {{"--headless", "--screenshot", "a.png", "--frames", "3"},
       "--screenshot needs the window; leave out --headless"},
      {{"--headless", "--frame-stats"}, "--frame-stats needs the window; leave out --headless"},
      {{"--headless", "--no-hud"}, "--no-hud needs the window; leave out --headless"},
      {{"--headless", "--report-controls"},
       "--report-controls needs the window; leave out --headless"},
      {{"--headless", "--shot", "error=a.png", "--frames", "3"},
       "--shot needs the window; leave out --headless"},
      {{"--shot", "a.png", "--frames", "3"},
       "--shot: expected EVENT=FILE, such as panel-shown:Screens/VictoryPanel=win.png"},
      {{"--shot", "won=a.png", "--frames", "3"},
       "--shot: 'won' is not an event; use one of " + events + ", optionally followed by :subject"},
      {{"--windowed", "800"},
       "--windowed: '800' is not WIDTHxHEIGHT; write 1280x720 (each 1 to "
       "16384 pixels)"},
      {{"--windowed", "0x600"},
       "--windowed: '0x600' is not WIDTHxHEIGHT; write 1280x720 (each 1 "
       "to 16384 pixels)"},
      {{"--windowed", "800x600x2"},
       "--windowed: '800x600x2' is not WIDTHxHEIGHT; write 1280x720 "
       "(each 1 to 16384 pixels)"},
      {{"--windowed", "800x600", "--fullscreen"},
       "--windowed and --fullscreen cannot be combined; give one of them"},
      {{"--screenshot", "a.png"}, "--screenshot is taken when the run ends; add --frames N"},
      {{"--headless", "--frame-time", "abc"}, "--frame-time: 'abc' is not a number of seconds"},
      {{"--headless", "--frame-time", "0.5s"}, "--frame-time: '0.5s' is not a number of seconds"},
      {{"--headless", "--frame-time", "inf"}, "--frame-time: 'inf' is not a number of seconds"},
      {{"--headless", "--frame-time", "nan"}, "--frame-time: 'nan' is not a number of seconds"},
      {{"--headless", "--frame-time", "1e999"}, "--frame-time: '1e999' is not a number of seconds"},
  };
  // A frame time too small never finishes a run; one over a second skips what a frame sees.
  for (const char* frameTime : {"0", "-0.01", "1e-300", "0.000099", "1.0001"}) {
    // The message quotes the text as typed, not the parsed number, so "0.000099" is not rounded.
    // That value lies just under the lower bound of 0.0001, and 1.0001 just over the upper bound
    // of 1.
    cases.push_back({{"--headless", "--frame-time", frameTime},
                     "--frame-time: '" + std::string(frameTime) +
                         "' is out of range; give 0.0001 to 1 second"});
  }
  // Whether the next argument is taken as a value depends on how it starts. "--scene --realtime"
  // is a missing value, because the next one starts with "--", while "--seconds -1" and "--frames
  // -3" take the number and then refuse it for what it is. The frame count 18446744073709551616 is
  // 2^64, one more than the largest count accepted above.
  const std::vector<Case> more = {
      {{"--headless", "--seconds", "-1"}, "--seconds: '-1' is negative; give 0 or more seconds"},
      {{"--headless", "--frames", "1.5"}, "--frames: '1.5' is not a whole number of frames"},
      {{"--headless", "--frames", "-3"}, "--frames: '-3' is not a whole number of frames"},
      {{"--headless", "--frames", "18446744073709551616"},
       "--frames: '18446744073709551616' is too many frames"},
      {{"--headless", "--seconds", "1", "--frames", "2"},
       "--seconds and --frames cannot be combined; give one of them"},
      {{"--headless", "--scene"}, "--scene: missing value; write --scene NAME"},
      {{"--headless", "--scene", "--realtime"}, "--scene: missing value; write --scene NAME"},
      {{"--headless", "--scene="}, "--scene: the value is empty"},
      {{"--headless", "--realtime=yes"}, "--realtime: takes no value"},
      {{"--headless", "--help=1"}, "--help: takes no value"},
      {{"--version=1"}, "--version: takes no value"},
      {{"--headless", "--scene", "A", "--scene", "B"}, "--scene: given more than once"},
      {{"--headless", "--headless"}, "--headless: given more than once"},
      {{"--headless", "--scen", "Game"}, "unknown option '--scen'; see --help"},
      {{"--headless", "-x"}, "unknown option '-x'; see --help"},
      {{"--headless", "game.json"}, "unexpected argument 'game.json'; options start with --"},
      {{"--headless", "-"}, "unexpected argument '-'; options start with --"},
      // A problem before --help is reported rather than hidden by the help.
      {{"--bogus", "--help"}, "unknown option '--bogus'; see --help"},
      {{"--headless", "--until", "scene_loaded"},
       "--until: 'scene_loaded' is not an event; use one of " + events +
           ", optionally followed by :subject"},
      {{"--headless", "--consent", "yes"},
       "--consent: 'yes' is not a consent outcome; give consent, refuse, refresh-error or "
       "form-error"},
      {{"--headless", "--until", "activated:"},
       "--until: 'activated:' has an empty subject after the ':'"},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  // Starts with the quote that closes the rejected text, so it is joined straight after the value
  // in the loop below.
  const std::string notALevel =
      "' is not MODE:LEVEL; write bridge:0 or road:2 (MODE bridge or road, LEVEL counted from 0: "
      "bridge:0 is the screen's level 1)";
  // Each value breaks the form in its own way: no ':', no level, no mode, an unknown mode, a
  // negative level, characters after the number, and a second ':'. All of them get the same
  // message.
  for (const char* play : {"bridge", "road:", ":1", "tunnel:0", "road:-1", "road:1x", "road:1:2"})
    cases.push_back({{"--headless", "--play", play}, "--play: '" + std::string(play) + notALevel});
  // Apart from the seed of 4294967296, which is one too large, these options are fine one by one
  // and clash only together or lack a partner. Such rules can be checked only after the whole line
  // has been read. The last row compares the two file names, as the good lines allow --input with
  // --record when they differ.
  const std::vector<Case> combinations = {
      {{"--headless", "--autoplay"},
       "--autoplay needs a level: give --play MODE:LEVEL or --all-levels"},
      {{"--headless", "--all-levels"}, "--all-levels is played by the autopilot; add --autoplay"},
      {{"--headless", "--play", "road:0", "--all-levels", "--autoplay"},
       "--play and --all-levels cannot be combined; give one of them"},
      {{"--headless", "--play", "road:0", "--scene", "Game"},
       "--scene cannot be combined with --play or --all-levels, which start at MainMenu"},
      {{"--headless", "--play", "road:0", "--autoplay", "--input", "moves.jsonl"},
       "--input cannot be combined with --autoplay; the autopilot is the player"},
      {{"--headless", "--all-levels", "--autoplay", "--until", "error"},
       "--until cannot be combined with --autoplay, which stops at the level's end"},
      {{"--headless", "--play", "road:0", "--human"},
       "--human is how the autopilot plays; add --autoplay"},
      {{"--headless", "--all-levels", "--autoplay", "--seed", "3"},
       "--seed draws the person's unsteadiness; add --human"},
      {{"--headless", "--all-levels", "--autoplay", "--human", "--seed", "4294967296"},
       "--seed: '4294967296' is too big; give 0 to 4294967295"},
      {{"--headless", "--input", "a.jsonl", "--record", "a.jsonl"},
       "--record cannot write over the --input script it plays"},
  };
  cases.insert(cases.end(), combinations.begin(), combinations.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(join(c.args));
    const auto result = parse(c.args);
    // errors() below needs a failed result, so a line accepted by mistake ends the test here.
    ASSERT_FALSE(result);
    // Comparing the whole list demands exactly one error, so a second message for the same line
    // would fail too.
    EXPECT_EQ(result.errors(), (engine::Errors{engine::Error{.message = c.message}}));
  }
}

// Reading stops at the first request for help or the version. What follows is not looked at, so
// "--bogus" after "-h" and "--frames" without its value are not reported, and with both requests
// the first one wins. The rules on combining options do not apply either.
TEST(RunnerOptionsTest, HelpAndVersionNeedNothingElse) {
  const auto helpAsked = RunnerOptions::Request::Help;
  const auto versionAsked = RunnerOptions::Request::Version;
  const std::pair<Args, RunnerOptions::Request> cases[] = {
      {{"--help"}, helpAsked},
      {{"-h"}, helpAsked},
      {{"--realtime", "-h", "--bogus"}, helpAsked},
      {{"--version"}, versionAsked},
      {{"--headless", "--version", "--frames"}, versionAsked},
      {{"--version", "--help"}, versionAsked},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(join(args));
    const auto result = parse(args);
    ASSERT_TRUE(result) << result.errors().front().text();
    EXPECT_EQ(result->request, expected);
  }
  const std::string help = RunnerOptions::helpText();
  // Each piece is matched to the exact space. The indent and the gap after the option pin the
  // columns, and the newline that ends the --unlock-all piece shows that its description fits on
  // one line.
  for (const char* said : {"  --timeline-filter PATH  ",
                           "  --unlock-all            save to the data dir the progress that "
                           "opens every level\n",
                           "bridge:0 is the screen's level 1"})
    EXPECT_NE(help.find(said), std::string::npos) << said << " in\n" << help;
}

}  // namespace
}  // namespace runner
