/*
 * Checks that InputScript turns JSON Lines text into timed actions, and that faulty text is
 * refused with messages precise enough to mend it by. Text goes in through parse, with a name that
 * labels the messages, or through load, which reads a file. Either way the result holds the
 * actions or a list of errors, and the tests compare those errors as rendered strings. Accepted
 * scripts are compared as whole action lists, source line numbers included, and one test feeds
 * what scriptLine writes back into parse. The tests of load each work in a temporary directory of
 * their own.
 */
#include "runner/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace runner {
namespace {

namespace fs = std::filesystem;
using Errors = std::vector<std::string>;

// An accepted script yields an empty list, so a bad line that parses by mistake shows up as a
// mismatch with the expected messages rather than as a crash on a missing error.
Errors errorsOf(std::string_view text) {
  auto result = InputScript::parse(text, "moves.jsonl");
  if (result) return {};
  return engine::texts(result.errors());
}

TEST(InputScriptTest, GoodScriptKeepsEveryActionInFileOrder) {
  // Mixes the layouts a script may have: comments with and without indentation, a blank line, both
  // line endings, keys in another order and a last line with no newline. The joystick and the
  // second drive action each span two string literals but form one script line, which matters when
  // counting the numbers expected below.
  const std::string text =
      "# menu, then a short drive\n"
      "\n"
      "{\"time\": 0, \"action\": \"click\", \"path\": \"Canvas/Menu/Play\"}\n"
      "   # indented comment\r\n"
      "{\"time\": 0.5, \"action\": \"slider\", \"path\": \"Canvas/Volume\", \"value\": -2}\r\n"
      "{\"action\": \"joystick\", \"time\": 1, \"name\": \"BaseController\", \"x\": -1, "
      "\"y\": 0.25}\n"
      "{\"time\": 1, \"action\": \"drive\", \"throttle\": 1, \"brake\": 0, \"steer\": -0.5}\n"
      "{\"time\": 2, \"action\": \"drive\", \"throttle\": 0, \"brake\": 1, \"steer\": 0, "
      "\"handbrake\": true}\n"
      "{\"time\": 3, \"action\": \"background\"}\n"
      "{\"time\": 4.25, \"action\": \"return\"}\n"
      "{\"time\": 5, \"action\": \"consent\", \"answer\": \"refuse\"}\n"
      "{\"time\": 5.5, \"action\": \"closeAd\"}\n"
      "{\"time\": 6, \"action\": \"end\"}";  // no newline at the end

  auto result = InputScript::parse(text, "moves.jsonl");

  // The streamed text is evaluated only when the assertion fails, so errors() is not called on a
  // good result.
  ASSERT_TRUE(result) << ::testing::PrintToString(engine::texts(result.errors()));
  using A = InputAction;
  const std::vector<InputAction> expected = {
      {0, 3, A::Click{"Canvas/Menu/Play"}},
      {0.5, 5, A::Slider{"Canvas/Volume", -2}},
      {1, 6, A::Joystick{"BaseController", -1, 0.25f}},
      {1, 7, A::Drive{1, 0, -0.5f, false}},
      {2, 8, A::Drive{0, 1, 0, true}},
      {3, 9, A::Background{}},
      {4.25, 10, A::Return{}},
      {5, 11, A::Consent{consentsdk::ConsentAnswer::Refuse}},
      {5.5, 12, A::CloseAd{}},
      {6, 13, A::End{}},
  };
  // Refers into result, which has to outlive every use of actions below.
  const auto& actions = result->actions();
  EXPECT_EQ(actions, expected);

  std::vector<std::string> descriptions;
  for (const InputAction& action : actions)
    descriptions.push_back(action.describe());
  // Descriptions print numbers in short form, -2 and not -2.000000, and mention the handbrake only
  // when it is on: the two drive actions differ in that word as well as in their values.
  EXPECT_THAT(descriptions,
              ::testing::ElementsAre("click Canvas/Menu/Play", "slider Canvas/Volume -2",
                                     "joystick BaseController -1 0.25",
                                     "drive throttle 1 brake 0 steer -0.5",
                                     "drive throttle 0 brake 1 steer 0 handbrake", "background",
                                     "return", "consent refuse", "close ad", "end"));
  // The script holds one consent and one closeAd action, which is what makes these two true.
  EXPECT_TRUE(result->answersConsent());
  EXPECT_TRUE(result->closesAds());
}

// A recorded line reads back as exactly the action written: every float and time to the
// last bit, so a replay sets what the recorded run set.
TEST(InputScriptTest, WrittenLinesReadBackExactly) {
  using A = InputAction;
  // One third has no exact binary form, so it survives the trip through text only if enough digits
  // are written.
  const float third = 1.0f / 3.0f;
  // The smallest float above zero, a subnormal. It would come back as 0 if the text were rounded
  // to a fixed number of decimals.
  const float tiny = std::nextafter(0.0f, 1.0f);
  // The times never decrease, as parse demands, and two neighbours are equal. 0.1 and 0.1 + 1e-12
  // differ only in the twelfth decimal, so writing six digits would merge them. The line numbers
  // run from 1 to 10 because each action becomes one line of the text built below; they are part
  // of the comparison.
  const std::vector<InputAction> actions = {
      {0.1 / 3.0, 1, A::Click{"Screens/Hud/Pause \"quoted\""}},
      {0.1, 2, A::Slider{"Canvas/Volume", 0.1f}},
      {0.1 + 1e-12, 3, A::Joystick{"BaseController", -third, tiny}},
      {2.0 / 3.0, 4, A::Drive{third, 0.7f, -0.9999999f, true}},
      {2.0 / 3.0, 5, A::Drive{1, 0, -1, false}},
      {10, 6, A::Background{}},
      {11, 7, A::Return{}},
      {12, 8, A::Consent{consentsdk::ConsentAnswer::Consent}},
      {12.5, 9, A::CloseAd{}},
      {1e6 / 7.0, 10, A::End{}},
  };
  // scriptLine gives a line without its newline, so the loop adds it. An extra one would shift the
  // line numbers of the later actions and fail the comparison.
  std::string text;
  for (const InputAction& action : actions)
    text += action.scriptLine() + "\n";
  auto result = InputScript::parse(text, "recorded.jsonl");
  ASSERT_TRUE(result) << ::testing::PrintToString(engine::texts(result.errors()));
  EXPECT_EQ(result->actions(), actions);
}

// A script with nothing to do is valid, whether it has no bytes, only blank lines or only a
// comment. It gives an empty list, not an error.
TEST(InputScriptTest, EmptyScriptHasNoActions) {
  for (std::string_view text : {"", "\n\n", "# nothing yet\n"}) {
    auto result = InputScript::parse(text, "moves.jsonl");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->actions().empty());
  }
}

// Each case is a script of one line, so messages start with "moves.jsonl:1:". Broken JSON adds a
// column, counted from 1: the unclosed click line has 29 characters, and column 30 is where its
// '}' was expected. Faults in the meaning of a line name the key instead.
TEST(InputScriptTest, BadLinesSayWhatIsWrong) {
  struct Case {
    std::string line;
    Errors errors;
  };
  // Broken JSON gives one message, but a well-formed object is checked key by key and can give
  // several, in a fixed order: the joystick line reports "x" out of range and then "y" of the
  // wrong type. Numbers are checked against the type that holds them too, so 1e39 is a fine double
  // for a time but too big for a slider's float.
  const std::vector<Case> cases = {
      {R"({"time": 1, "action": "click")",
       {"moves.jsonl:1: column 30: bad JSON: syntax error while parsing object - unexpected end "
        "of input; expected '}'"}},
      {R"({time: 1})",
       {"moves.jsonl:1: column 3: bad JSON: syntax error while parsing object key - invalid "
        "literal; last read: '{ti'; expected string literal"}},
      {R"({"time": 1e400, "action": "return"})",
       {"moves.jsonl:1: column 14: bad JSON: number overflow parsing '1e400'"}},
      {R"([1, "click"])",
       {"moves.jsonl:1: expected a JSON object such as {\"time\": 1, \"action\": \"click\", "
        "\"path\": \"Canvas/Play\"}, not an array"}},
      {R"({"action": "return"})", {"moves.jsonl:1: missing \"time\""}},
      {R"({"time": "1", "action": "return"})",
       {"moves.jsonl:1: \"time\" must be a number, not a string"}},
      {R"({"time": -0.5, "action": "return"})",
       {"moves.jsonl:1: \"time\" is -0.5; it must be 0 or more"}},
      {R"({"time": 1})", {"moves.jsonl:1: missing \"action\""}},
      {R"({"time": 1, "action": null})", {"moves.jsonl:1: \"action\" must be a string, not null"}},
      {R"({"time": 1, "action": "tap", "path": "A"})",
       {"moves.jsonl:1: unknown action \"tap\"; use one of click, slider, joystick, drive, "
        "background, return, consent, closeAd, end"}},
      {R"({"time": 1, "action": "click", "path": ""})", {"moves.jsonl:1: \"path\" is empty"}},
      {R"({"time": 1, "action": "click", "path": "Canvas//Play"})",
       {"moves.jsonl:1: \"path\" \"Canvas//Play\" has an empty part; write it as "
        "Parent/Child/Object"}},
      {R"({"time": 1, "action": "click", "path": "Canvas/Play/"})",
       {"moves.jsonl:1: \"path\" \"Canvas/Play/\" has an empty part; write it as "
        "Parent/Child/Object"}},
      // A misspelt key is both missing and unknown; both are said.
      {R"({"time": 1, "action": "slider", "path": "Canvas/Volume", "vale": 0.5})",
       {"moves.jsonl:1: missing \"value\"",
        "moves.jsonl:1: unknown key \"vale\"; \"slider\" takes time, action, path, value"}},
      {R"({"time": 1, "action": "slider", "path": "Canvas/Volume", "value": 1e39})",
       {"moves.jsonl:1: \"value\" is 1e+39; it must be from -3.4028235e+38 to 3.4028235e+38"}},
      {R"({"time": 1, "action": "joystick", "name": "BaseController", "x": 1.5, "y": "0"})",
       {"moves.jsonl:1: \"x\" is 1.5; it must be from -1 to 1",
        "moves.jsonl:1: \"y\" must be a number, not a string"}},
      {R"({"time": 1, "action": "joystick", "name": 7, "x": 0, "y": 0})",
       {"moves.jsonl:1: \"name\" must be a string, not a number"}},
      {R"({"time": 1, "action": "drive", "throttle": 1.01, "brake": -0.1, "steer": 0})",
       {"moves.jsonl:1: \"throttle\" is 1.01; it must be from 0 to 1",
        "moves.jsonl:1: \"brake\" is -0.1; it must be from 0 to 1"}},
      {R"({"time": 1, "action": "drive", "throttle": 1, "brake": 0, "handbrake": 1})",
       {"moves.jsonl:1: missing \"steer\"",
        "moves.jsonl:1: \"handbrake\" must be true or false, not a number"}},
      {R"({"time": 1, "action": "consent", "answer": "yes"})",
       {"moves.jsonl:1: answer \"yes\" is not consent or refuse"}},
      {R"({"time": 1, "action": "consent"})", {"moves.jsonl:1: missing \"answer\""}},
      {R"({"time": 1, "action": "background", "path": "Canvas"})",
       {"moves.jsonl:1: unknown key \"path\"; \"background\" takes time, action"}},
  };
  for (const Case& c : cases) {
    // Adds the script line to any failure below, since the cases share one assertion.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(errorsOf(c.line), c.errors);
  }
}

TEST(InputScriptTest, EveryFaultyLineIsReportedWithItsOwnLineNumber) {
  const std::string text =
      "# times must not go back\n"
      "{\"time\": 2, \"action\": \"background\"}\n"
      "\n"
      "{\"time\": 1, \"action\": \"return\"}\n"
      "{\"time\": 3, \"action\": \"tap\"}\n"
      "{\"time\": 2.5, \"action\": \"return\"}\n"
      "{\"time\": 3, \"action\": \"return\"}\n";

  EXPECT_EQ(errorsOf(text),
            (Errors{
                "moves.jsonl:4: time 1 is earlier than 2 on line 2; keep the lines in time order",
                "moves.jsonl:5: unknown action \"tap\"; use one of click, slider, joystick, "
                "drive, background, return, consent, closeAd, end",
                "moves.jsonl:6: time 2.5 is earlier than 3 on line 5; keep the lines in time "
                "order",
            }));
}

// Each line gives one error, 150 in all. The list keeps the first kMaxErrors and adds one closing
// entry with the number left out; 50 left out of 150 means that 100 are kept.
TEST(InputScriptTest, AFloodOfErrorsIsCut) {
  std::string text;
  for (int i = 0; i < 150; ++i)
    text += "oops\n";

  const Errors errors = errorsOf(text);

  // Must hold before back() is called, which is undefined on an empty vector; hence ASSERT and not
  // EXPECT.
  ASSERT_EQ(errors.size(), InputScript::kMaxErrors + 1);
  EXPECT_EQ(errors.back(), "moves.jsonl: 50 more errors not shown");
}

// Gives each test a new directory and removes it with everything in it afterwards. If the
// directory cannot be made, construction throws and the destructor does not run, so nothing is
// removed by mistake.
class InputScriptFileTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so root_ is still valid here.
  ~InputScriptFileTest() override { fs::remove_all(root_); }

  // Static because it runs while root_ is being initialised and needs nothing from the fixture.
  static fs::path makeTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "cg-input-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }

  Errors loadErrors(const fs::path& path) {
    auto result = InputScript::load(path);
    if (result) return {};
    return engine::texts(result.errors());
  }

  fs::path root_ = makeTemporaryDirectory();
};

TEST_F(InputScriptFileTest, LoadNamesTheFileInEveryMessage) {
  const fs::path path = root_ / "moves.jsonl";
  std::ofstream(path) << "{\"time\": 1, \"action\": \"return\"}\n{\"time\": 0}\n";
  EXPECT_EQ(loadErrors(path), (Errors{path.string() + ":2: time 0 is earlier than 1 on line 1; "
                                                      "keep the lines in time order",
                                      path.string() + ":2: missing \"action\""}));

  EXPECT_EQ(loadErrors(root_ / "gone.jsonl"),
            (Errors{(root_ / "gone.jsonl").string() +
                    ": cannot open the input script: No such file or directory"}));
  // The directory exists, so this differs from the missing file above and gets its own message.
  EXPECT_EQ(loadErrors(root_), (Errors{root_.string() + ": is a directory, not an input script"}));
}

TEST_F(InputScriptFileTest, SizeLimitIsInclusive) {
  const fs::path path = root_ / "big.jsonl";
  // Newlines alone make a file of exactly the limit that is also a valid, empty script, so size is
  // the only thing that can fail.
  std::string text(InputScript::kMaxFileBytes, '\n');
  std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(loadErrors(path), Errors{});

  // Appending one byte takes the file to the limit plus one, the smallest size that is refused.
  std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
  EXPECT_EQ(loadErrors(path),
            (Errors{path.string() + ": the input script is over 16 MiB; scripts are written by "
                                    "hand, so this is probably the wrong file"}));
}

}  // namespace
}  // namespace runner
