/*
 * Turns the command line into RunnerOptions, or into an error for the first thing found wrong. The
 * kOptions table drives both parse() and helpText(): each row names an option, the kind of value
 * it takes, the setter that stores it and its help line. parse() finds the row, picks out the
 * value, has convert() turn it into a number where the kind asks for one, and then calls the
 * setter. Rules between options wait until all arguments are read, in checkWindow() and
 * checkAutoplay(), so the order of the arguments does not affect them.
 */
#include "runner/RunnerOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <system_error>

#include "runner/DecimalText.h"
#include "runner/Timeline.h"

namespace runner {

namespace {

// Decides how parse() reads an option: None, Help and Version take no value, and the last two also
// end the parse. Text goes to the setter as written, while Seconds and Frames pass through
// convert() first. Frames stands for any whole number from 0, so --seed uses it too.
enum class ValueKind { None, Text, Seconds, Frames, Help, Version };

/// An option's value, already converted for Seconds and Frames options.
struct Value {
  // A view into the argument list, so a setter copies what it keeps. It stays filled in for number
  // options, whose setters quote it in their messages.
  std::string_view text;
  double seconds = 0;
  std::uint64_t frames = 0;
};

/// Stores `value`; returns what is wrong with it, or an empty text when it is accepted.
using Setter = std::string (*)(RunnerOptions&, const Value&);

// One row of the option table. An empty shortName means there is no short form, valueName is what
// the help and the missing-value message show, and repeatable lets an option be given more than
// once, in which case its setter has to append instead of overwrite.
struct Option {
  std::string_view name;
  std::string_view shortName;
  ValueKind kind;
  std::string_view valueName;
  bool repeatable;
  Setter set;
  std::string_view help;
};

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Fills the setter field of --help and --version, for which parse() returns before it calls a
// setter.
std::string setNothing(RunnerOptions&, const Value&) {
  return {};
}

// Splits at the first colon: "road:2" gives mode "road" and index 2. Nothing is stored unless both
// halves are valid.
std::string setPlay(RunnerOptions& o, const Value& v) {
  const std::size_t colon = v.text.find(':');
  const std::string_view mode = v.text.substr(0, colon);
  // Without a colon the level is empty and the whole text is the mode, so plain "bridge" is
  // refused below by the empty level.
  const std::string_view level =
      colon == std::string_view::npos ? std::string_view() : v.text.substr(colon + 1);
  int index = -1;
  const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), index);
  // from_chars stops at the first character it cannot use, so "2x" is caught by comparing end with
  // the end of the text. It does accept a minus sign, which is why index < 0 needs its own test.
  if ((mode != "bridge" && mode != "road") || level.empty() || error != std::errc() ||
      end != level.data() + level.size() || index < 0)
    return quoted(v.text) + " is not MODE:LEVEL; write bridge:0 or road:2 (MODE bridge or " +
           "road, LEVEL counted from 0: bridge:0 is the screen's level 1)";
  o.play = LevelChoice{std::string(mode), index};
  return {};
}

// Splits at the first 'x': "1280x720" gives 1280 and 720. In "1280x720x2" the second half is
// "720x2", which is refused because its end is not reached.
std::string setWindowed(RunnerOptions& o, const Value& v) {
  const std::size_t x = v.text.find('x');
  const auto number = [](std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && out > 0 &&
           out <= 16384;
  };
  // Filled in locally first, so a good width with a bad height leaves the options untouched.
  WindowSize size;
  if (x == std::string_view::npos || !number(v.text.substr(0, x), size.width) ||
      !number(v.text.substr(x + 1), size.height))
    return quoted(v.text) + " is not WIDTHxHEIGHT; write 1280x720 (each 1 to 16384 pixels)";
  o.windowed = size;
  return {};
}

/// A command line that gives no options: the message names the option at fault.
engine::Error failure(std::string message) {
  return engine::Error::unplaced(std::move(message));
}

/// The options that only a window has, checked against --headless and each other.
std::optional<engine::Error> checkWindow(const RunnerOptions& options) {
  if (options.headless) {
    // Picks the first window option that was given, in this order, so with several of them the
    // message names just one. A new option that needs the window belongs in this chain too.
    const char* windowOnly = options.windowed              ? "--windowed"
                             : options.fullscreen          ? "--fullscreen"
                             : !options.screenshot.empty() ? "--screenshot"
                             : options.frameStats          ? "--frame-stats"
                             : options.noHud               ? "--no-hud"
                             : options.reportControls      ? "--report-controls"
                             : !options.shots.empty()      ? "--shot"
                                                           : nullptr;
    if (windowOnly)
      return failure(std::string(windowOnly) + " needs the window; leave out --headless");
  }
  if (options.windowed && options.fullscreen)
    return failure("--windowed and --fullscreen cannot be combined; give one of them");
  // The picture is of the last frame, so something has to end the run: a frame or time limit, an
  // --until event, or the autopilot finishing its level.
  if (!options.screenshot.empty() && !options.frames && !options.seconds && options.until.empty() &&
      !options.autoplay)
    return failure("--screenshot is taken when the run ends; add --frames N");
  return std::nullopt;
}

// The rows appear in the help in this order. A setter is a plain function pointer, so its lambda
// cannot capture anything; it works on the options passed to it and returns an empty text on
// success. The array takes its size from the rows, and parse() sizes its record of options seen
// from that.
const std::array kOptions = {
    Option{"--headless", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.headless = true;
             return {};
           },
           "run without a window"},
    Option{"--windowed", "", ValueKind::Text, "WxH", false, setWindowed,
           "open a window of this size (default 1280x720)"},
    Option{"--fullscreen", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.fullscreen = true;
             return {};
           },
           "fill the screen"},
    Option{"--screenshot", "", ValueKind::Text, "FILE", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.screenshot = v.text;
             return {};
           },
           "write the last frame to FILE (PNG) and exit"},
    Option{"--shot", "", ValueKind::Text, "EVENT=FILE", true,
           [](RunnerOptions& o, const Value& v) -> std::string {
             // Splits at the last '=', so the event's subject may contain one but the file name
             // may not: "panel-shown:A=b=win.png" waits for "panel-shown:A=b" and writes win.png.
             const std::size_t equals = v.text.rfind('=');
             if (equals == std::string::npos || equals + 1 == v.text.size())
               return "expected EVENT=FILE, such as panel-shown:Screens/VictoryPanel=win.png";
             const std::string event(v.text.substr(0, equals));
             // The same check as for --until, so both options accept the same events. It runs
             // before the shot is added, so a bad event adds nothing.
             if (auto problem = Timeline::checkUntil(event)) return *problem;
             o.shots.push_back({event, std::string(v.text.substr(equals + 1))});
             return {};
           },
           "write the first frame after such a timeline event to FILE (PNG); may repeat"},
    Option{"--frame-stats", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.frameStats = true;
             return {};
           },
           "print mean, 99th-percentile and slowest frame time at exit"},
    Option{"--no-hud", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.noHud = true;
             return {};
           },
           "draw the 3-D scene alone: no HUD, hint marker, ads or consent form (level pictures)"},
    Option{"--report-controls", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.reportControls = true;
             return {};
           },
           "print the on-screen controls' places and the machine's moves as they change"},
    Option{"--realtime", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.realtime = true;
             return {};
           },
           "pace frames to the wall clock"},
    Option{"--frame-time", "", ValueKind::Seconds, "SECONDS", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             // Both limits are allowed. The message and the help line spell the range out as text,
             // so they have to change along with the constants.
             if (!(v.seconds >= RunnerOptions::kMinFrameTime &&
                   v.seconds <= RunnerOptions::kMaxFrameTime))
               return quoted(v.text) + " is out of range; give 0.0001 to 1 second";
             o.frameTime = v.seconds;
             return {};
           },
           "game seconds per frame, 0.0001 to 1 (default 1/60)"},
    Option{"--content", "", ValueKind::Text, "DIR", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.content = v.text;
             return {};
           },
           "content directory (default: found by the runner)"},
    Option{"--data-dir", "", ValueKind::Text, "DIR", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.dataDir = v.text;
             return {};
           },
           "preferences and logs (default: the user data dir)"},
    Option{"--scene", "", ValueKind::Text, "NAME", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.scene = v.text;
             return {};
           },
           "scene to start in (default: build index 0)"},
    Option{"--seconds", "", ValueKind::Seconds, "S", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             // convert() lets negative numbers through because it knows nothing of the option's
             // range; 0 is accepted here.
             if (v.seconds < 0) return quoted(v.text) + " is negative; give 0 or more seconds";
             o.seconds = v.seconds;
             return {};
           },
           "stop after this much game time"},
    Option{"--frames", "", ValueKind::Frames, "N", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.frames = v.frames;
             return {};
           },
           "stop after this many frames (not with --seconds)"},
    Option{"--until", "", ValueKind::Text, "EVENT", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             if (auto problem = Timeline::checkUntil(v.text)) return *problem;
             o.until = v.text;
             return {};
           },
           "stop at the first such timeline event"},
    Option{"--input", "", ValueKind::Text, "FILE", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.input = v.text;
             return {};
           },
           "play this input script"},
    Option{"--timeline", "", ValueKind::Text, "FILE", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.timeline = v.text;
             return {};
           },
           "write the timeline to FILE, or to stdout for -"},
    Option{"--timeline-filter", "", ValueKind::Text, "PATH", true,
           [](RunnerOptions& o, const Value& v) -> std::string {
             // Appends, since the option may repeat and each PATH adds to the filters.
             o.timelineFilters.emplace_back(v.text);
             return {};
           },
           "keep activations only at or under PATH; may repeat"},
    Option{"--ad-network", "", ValueKind::Text, "FILE", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.adNetwork = v.text;
             return {};
           },
           "simulated ad network settings (JSON)"},
    Option{"--consent", "", ValueKind::Text, "WHAT", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             if (v.text != "consent" && v.text != "refuse" && v.text != "refresh-error" &&
                 v.text != "form-error")
               return quoted(v.text) + " is not a consent outcome; give consent, refuse, " +
                      "refresh-error or form-error";
             o.consent = v.text;
             return {};
           },
           "consent form outcome (default consent)"},
    Option{"--play", "", ValueKind::Text, "MODE:LEVEL", false, setPlay,
           "start at MainMenu and go to that level (LEVEL from 0)"},
    Option{"--autoplay", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.autoplay = true;
             return {};
           },
           "play it from its walkthrough; exit 0 won, 1 lost"},
    Option{"--all-levels", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.allLevels = true;
             return {};
           },
           "with --autoplay: every level of both modes"},
    Option{"--human", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.human = true;
             return {};
           },
           "with --autoplay: play with a person's reaction and hands"},
    Option{"--seed", "", ValueKind::Frames, "N", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             // The value was read as 64 bits and the seed has 32. Without this test 4294967296
             // would wrap to 0 and quietly give another seed.
             if (v.frames > 0xffffffffu)
               return quoted(v.text) + " is too big; give 0 to 4294967295";
             o.seed = static_cast<std::uint32_t>(v.frames);
             return {};
           },
           "with --human: seed of the unsteadiness (default 1)"},
    Option{"--record", "", ValueKind::Text, "FILE", false,
           [](RunnerOptions& o, const Value& v) -> std::string {
             o.record = v.text;
             return {};
           },
           "write the player's inputs to FILE as an --input script"},
    Option{"--unlock-all", "", ValueKind::None, "", false,
           [](RunnerOptions& o, const Value&) -> std::string {
             o.unlockAll = true;
             return {};
           },
           "save to the data dir the progress that opens every level"},
    Option{"--help", "-h", ValueKind::Help, "", false, setNothing, "show this help"},
    Option{"--version", "", ValueKind::Version, "", false, setNothing,
           "show the name, version and commit"},
};

// Matches whole names only, so an abbreviation such as "--head" is unknown. The test for an empty
// shortName keeps an empty name from matching the rows that have no short form. The result points
// into kOptions, which parse() relies on to work out the row's index.
const Option* findOption(std::string_view name) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(), [name](const Option& o) {
    return o.name == name || (!o.shortName.empty() && o.shortName == name);
  });
  return found == kOptions.end() ? nullptr : &*found;
}

/// Converts `value.text` for the option's kind; returns what is wrong with it, or empty.
std::string convert(ValueKind kind, Value& value) {
  const char* first = value.text.data();
  const char* last = first + value.text.size();
  if (kind == ValueKind::Seconds) {
    const std::optional<double> seconds = parseDouble(value.text);
    // Infinity and NaN can be valid doubles but make no usable length of time, so they are refused
    // here for every Seconds option.
    if (!seconds || !std::isfinite(*seconds))
      return quoted(value.text) + " is not a number of seconds";
    value.seconds = *seconds;
  } else if (kind == ValueKind::Frames) {
    const auto [end, error] = std::from_chars(first, last, value.frames);
    // Tested before the general failure so that a number too large for 64 bits, such as
    // 99999999999999999999, gets its own message.
    if (error == std::errc::result_out_of_range) return quoted(value.text) + " is too many frames";
    // An unsigned from_chars takes no minus sign, so "-3" fails here, as does "12abc", where
    // reading stops after 12.
    if (error != std::errc() || end != last)
      return quoted(value.text) + " is not a whole number of frames";
  }
  return {};
}

/// The options that go with --play, --autoplay and --all-levels, checked together.
engine::Result<RunnerOptions> checkAutoplay(const RunnerOptions& options) {
  // True when the run goes through the main menu to a level, with or without the autopilot; --play
  // alone is allowed and leaves the playing to someone else.
  const bool tour = options.play || options.allLevels;
  if (options.play && options.allLevels)
    return failure("--play and --all-levels cannot be combined; give one of them");
  if (options.autoplay && !tour)
    return failure("--autoplay needs a level: give --play MODE:LEVEL or --all-levels");
  if (options.allLevels && !options.autoplay)
    return failure("--all-levels is played by the autopilot; add --autoplay");
  if (tour && !options.scene.empty())
    return failure(
        "--scene cannot be combined with --play or --all-levels, which start at "
        "MainMenu");
  if (options.autoplay && !options.input.empty())
    return failure("--input cannot be combined with --autoplay; the autopilot is the player");
  if (options.human && !options.autoplay)
    return failure("--human is how the autopilot plays; add --autoplay");
  if (options.seed && !options.human)
    return failure("--seed draws the person's unsteadiness; add --human");
  // Both are empty when neither option is given and so compare equal; the second test keeps such a
  // run from being refused.
  if (options.record == options.input && !options.record.empty())
    return failure("--record cannot write over the --input script it plays");
  if (options.autoplay && !options.until.empty())
    return failure("--until cannot be combined with --autoplay, which stops at the level's end");
  return options;
}

}  // namespace

// Gives both ways of counting: index 0 of bridge reads "bridge 0 (level 1 on screen)".
std::string LevelChoice::describe() const {
  return mode + " " + std::to_string(level) + " (level " + std::to_string(level + 1) +
         " on screen)";
}

engine::Result<RunnerOptions> RunnerOptions::parse(std::span<const std::string_view> args) {
  RunnerOptions options;
  // One flag for each row of kOptions, by position, to catch options given twice.
  std::array<bool, kOptions.size()> seen{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" is no option name. It can still be a value, as in "--timeline -", because the
    // value is taken further down without coming through this test.
    if (!arg.starts_with('-') || arg == "-")
      return failure("unexpected argument " + quoted(arg) + "; options start with --");

    // Cuts at the first '=' only, so "--shot=EVENT=FILE" leaves "EVENT=FILE" as the value. Without
    // '=' the name is the whole argument.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const Option* option = findOption(name);
    if (option == nullptr) return failure("unknown option " + quoted(name) + "; see --help");
    const std::string prefix = std::string(name) + ": ";

    Value value;
    if (option->kind == ValueKind::None || option->kind == ValueKind::Help ||
        option->kind == ValueKind::Version) {
      if (equals != std::string_view::npos) return failure(prefix + "takes no value");
      if (option->kind == ValueKind::Help || option->kind == ValueKind::Version) {
        options.request = option->kind == ValueKind::Help ? Request::Help : Request::Version;
        // Returns at once, skipping the later arguments and the checks between options: "--help
        // --bogus" shows the help, while "--bogus --help" fails on the unknown option first.
        return options;
      }
    } else if (equals != std::string_view::npos) {
      value.text = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      value.text = args[++i];
    } else {
      return failure(prefix + "missing value; write " + std::string(name) + " " +
                     std::string(option->valueName));
    }

    // The row's distance from the start of the table is its index.
    const std::size_t index = static_cast<std::size_t>(option - kOptions.data());
    if (seen[index] && !option->repeatable) return failure(prefix + "given more than once");
    seen[index] = true;

    // Catches "--scene=" as well as an empty argument. The later checks read an empty text as an
    // option not given, so an empty value must not be stored.
    if (option->kind != ValueKind::None && value.text.empty())
      return failure(prefix + "the value is empty");
    std::string problem = convert(option->kind, value);
    // The setter runs only on a value that converted, and its complaint gets the option's name in
    // front, as in "--seed: '4294967296' is too big".
    if (problem.empty()) problem = option->set(options, value);
    if (!problem.empty()) return failure(prefix + problem);
  }

  if (auto problem = checkWindow(options)) return *problem;
  if (options.seconds && options.frames)
    return failure("--seconds and --frames cannot be combined; give one of them");
  // Hands back the options themselves when nothing is wrong.
  return checkAutoplay(options);
}

// Builds the help from the same table that parse() reads, and the event kinds from Timeline, so a
// new row or kind shows up without a change here.
std::string RunnerOptions::helpText() {
  const auto label = [](const Option& o) {
    // The four spaces are as wide as "-h, ", which lines up the long names.
    std::string text = o.shortName.empty() ? "    " : std::string(o.shortName) + ", ";
    text += o.name;
    if (!o.valueName.empty()) text += " " + std::string(o.valueName);
    return text;
  };
  std::size_t width = 0;
  // The widest label sets the column, so this pass has to come before any row is written.
  for (const Option& o : kOptions)
    width = std::max(width, label(o).size());

  std::string text =
      "usage: construction-game [--headless] [options]\n"
      "\n"
      "Runs the game in a window, or with --headless without one, one frame after another,\n"
      "playing an input script and writing a timeline of what happens, one JSON object per\n"
      "line. With --autoplay the level's walkthrough (content/walkthroughs/MODE-LEVEL.json)\n"
      "plays it instead; the run exits 0 when it is won, 1 when it is lost or a step fails.\n"
      "Levels are counted from 0 here, in walkthrough names and in the lines printed, which\n"
      "also give the number the screen shows: bridge:0 is the screen's level 1.\n"
      "\n"
      "options:\n";
  for (const Option& o : kOptions) {
    const std::string left = label(o);
    // Pads each label to two past the widest. That one is "--timeline-filter PATH" at 26 with its
    // indent, so "--headless" at 14 gets 14 spaces. No label is longer than width, so the
    // subtraction cannot go below zero.
    text += "  " + left + std::string(width + 2 - left.size(), ' ') + std::string(o.help) + "\n";
  }
  text +=
      "\nValues can also be written --option=VALUE.\n"
      "EVENT is KIND or KIND:SUBJECT, where SUBJECT is the event's scene, path, key,\n"
      "url, message, description, reason, ad format or hint text, and KIND is one of:\n";
  std::string line = " ";
  for (std::string_view kind : Timeline::eventKinds()) {
    // Wraps the kinds between words. The 2 covers the space put before the kind and one column to
    // spare, so a line that takes another kind ends at 79 characters or fewer.
    if (line.size() + kind.size() + 2 > 80) {
      text += line + "\n";
      line = " ";
    }
    line += " " + std::string(kind);
  }
  // The loop writes a line only when the next kind does not fit, so the last one is still waiting
  // here.
  text += line + "\n";
  return text;
}

}  // namespace runner
