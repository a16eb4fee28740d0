/*
 * Checks how the JSON script of a player's actions is turned into steps, and what is reported when
 * it is faulty. Parsing takes the text, a file name used in messages and optional placeholders,
 * and gives either a walkthrough or a list of errors. One test follows a valid script through to
 * descriptions, timeouts and typed settings. The next feeds in faulty scripts and compares the
 * complete error lists, and the last goes through loading from disk. Message texts are compared
 * word for word, so rewording one in the parser means changing it here too.
 */
#include "runner/Walkthrough.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace runner {
namespace {

using Errors = std::vector<std::string>;
using Step = WalkthroughStep;

// Gives an empty list when parsing succeeds, so a faulty script that is wrongly accepted shows up
// as a mismatch with the expected errors.
Errors errorsOf(std::string_view text) {
  auto result = Walkthrough::parse(text, "levels/road-0.json");
  if (result) return {};
  return engine::texts(result.errors());
}

// Descriptions are what the timeline and error output show for a step, so they must hold the file
// name, the step's position and the values after substitution.
TEST(WalkthroughTest, EveryStepKindWithItsDefaultsAndPlaceholders) {
  const std::string text = R"({"steps": [
    {"do": "consent"},
    {"do": "consent", "answer": "refuse", "within": 0.5, "note": "second run"},
    {"do": "click", "path": "Modes/{Mode}Levels/Level{level}"},
    {"do": "click", "path": ["Panel/Home", "Failed/Home"], "timeout": 5, "optional": true},
    {"do": "driveTo", "target": "Level/Zone", "speed": 3},
    {"do": "joystick", "name": "BaseController", "x": 0, "y": 1,
     "until": {"enters": "Excavator/Claw", "zone": "Level/Pick"}},
    {"do": "joystick", "name": "HingeController", "x": -0.5, "y": 0, "seconds": 2},
    {"do": "slider", "path": "Screens/{mode}Arm", "value": 22, "seconds": 2},
    {"do": "wait", "seconds": 1.5},
    {"do": "waitUntil", "hidden": "Screens/BlackScreen", "timeout": 10}
  ]})";
  // Names are case-sensitive, so "mode" and "Mode" can give two spellings of one word. With these
  // values "Modes/{Mode}Levels/Level{level}" becomes "Modes/RoadLevels/Level3", and
  // "Screens/{mode}Arm" becomes "Screens/roadArm".
  const std::array<Walkthrough::Placeholder, 3> placeholders = {
      {{"mode", "road"}, {"Mode", "Road"}, {"level", "3"}}};

  // Descriptions keep just the last part of this name, "menu.json", while error messages give the
  // name in full, as the next test shows.
  auto result = Walkthrough::parse(text, "walk/menu.json", placeholders);

  ASSERT_TRUE(result) << ::testing::PrintToString(engine::texts(result.errors()));
  const auto& steps = result->steps();
  // Stops the test here if the count is wrong, because the checks below index into the list.
  ASSERT_EQ(steps.size(), 10u);
  std::vector<std::string> descriptions;
  for (const Step& step : steps)
    descriptions.push_back(step.description);
  EXPECT_THAT(descriptions,
              ::testing::ElementsAre(
                  "menu.json /steps/0 consent", "menu.json /steps/1 consent refuse",
                  "menu.json /steps/2 click Modes/RoadLevels/Level3",
                  "menu.json /steps/3 click Panel/Home or Failed/Home",
                  "menu.json /steps/4 driveTo Level/Zone",
                  "menu.json /steps/5 joystick BaseController 0 1 until Excavator/Claw enters "
                  "Level/Pick",
                  "menu.json /steps/6 joystick HingeController -0.5 0 for 2 s",
                  "menu.json /steps/7 slider Screens/roadArm to 22 over 2 s",
                  "menu.json /steps/8 wait 1.5 s",
                  "menu.json /steps/9 waitUntil hidden Screens/BlackScreen"));

  // Timeouts: the defaults, the given ones, and none for steps that end by themselves.
  std::vector<double> timeouts;
  for (const Step& step : steps)
    timeouts.push_back(step.timeout);
  // Infinity stands for no time limit: an elapsed time does not exceed it, so such steps need no
  // special case.
  const double never = std::numeric_limits<double>::infinity();
  // Steps 3 and 9 carry the timeouts given in the script, 5 and 10; the other finite values are
  // defaults. The slider, which moves for 2 s, gets 32, while both joystick steps get 60, whether
  // they end by time or by a zone.
  EXPECT_THAT(timeouts, ::testing::ElementsAre(never, never, 30, 5, 120, 60, 60, 32, never, 10));
  EXPECT_TRUE(steps[3].optional);
  EXPECT_FALSE(steps[2].optional);
  // Getting the settings by type also checks the kind of step, since std::get throws when the
  // variant holds another type.
  EXPECT_EQ(std::get<Step::Consent>(steps[0].what).within, 3);
  EXPECT_EQ(std::get<Step::Consent>(steps[1].what).answer, consentsdk::ConsentAnswer::Refuse);
  EXPECT_EQ(std::get<Step::DriveTo>(steps[4].what).speed, 3.0f);
  // A joystick step that ends by "until" leaves the seconds empty rather than zero, so the two
  // ways of ending can be told apart.
  EXPECT_FALSE(std::get<Step::Joystick>(steps[5].what).seconds);
  EXPECT_EQ(std::get<Step::Joystick>(steps[6].what).seconds, 2.0);
}

// One pass gathers several faults, so an author can mend them together: "A//B", speed 0 and
// timeout -1 in one step give three errors. A syntax error stands alone and is placed by line and
// column, as there is no parsed document yet for a pointer to refer to.
TEST(WalkthroughTest, FaultsNameTheFileAndTheJsonPointer) {
  struct Case {
    std::string text;
    Errors errors;
  };
  const std::string f = "levels/road-0.json: ";
  // The order of errors follows the parser's checks, not the script: in the click case "path" is
  // written first but reported last, after the shared keys "optional" and "note". A missing key is
  // reported at the place where it would be, such as /steps/0/do, while a missing or double choice
  // between two keys points at the step itself. A misspelt key gives two errors when the right one
  // is required: "step" is unknown and "steps" is missing. In the syntax case, column 25 is the
  // closing quote of "seconds", the last character of the unexpected text.
  const std::vector<Case> cases = {
      {"{\"steps\": [\n  {\"do\": \"wait\" \"seconds\": 1}]}",
       {f + "line 2, column 25: bad JSON: syntax error while parsing object - unexpected string "
            "literal; expected '}'"}},
      {R"([{"do": "wait", "seconds": 1}])",
       {f + "expected a JSON object such as {\"steps\": [{\"do\": \"wait\", \"seconds\": 1}]}, "
            "not an array"}},
      {R"({"step": []})",
       {f + "/step: unknown key \"step\"; \"walkthrough\" takes steps",
        f + "/steps: missing \"steps\", the list of the player's actions"}},
      {R"({"steps": {}})", {f + "/steps: \"steps\" must be an array, not an object"}},
      {R"({"steps": []})", {f + "/steps: \"steps\" is empty; give the player at least one action"}},
      {R"({"steps": ["wait"]})",
       {f + "/steps/0: a step must be an object such as {\"do\": \"wait\", \"seconds\": 1}, not a "
            "string"}},
      {R"({"steps": [{"seconds": 1}]})", {f + "/steps/0/do: missing \"do\""}},
      {R"({"steps": [{"do": "fly"}]})",
       {f + "/steps/0/do: unknown step \"fly\"; use one of driveTo, joystick, slider, click, wait, "
            "waitUntil, consent"}},
      {R"({"steps": [{"do": "wait", "seconds": 1}, {"do": "driveTo", "target": "Zone", "spead": 2}]})",
       {f + "/steps/1/spead: unknown key \"spead\"; \"driveTo\" takes do, optional, note, target, "
            "speed, timeout"}},
      {R"({"steps": [{"do": "driveTo", "target": "A//B", "speed": 0, "timeout": -1}]})",
       {f + "/steps/0/target: \"target\" \"A//B\" has an empty part; write it as "
            "Parent/Child/Object",
        f + "/steps/0/speed: \"speed\" is 0; it must be from 0.5 to 30",
        f + "/steps/0/timeout: \"timeout\" is -1; it must be from 0.001 to 86400"}},
      {R"({"steps": [{"do": "click", "path": [], "optional": "yes", "note": 3}]})",
       {f + "/steps/0/optional: \"optional\" must be true or false, not a string",
        f + "/steps/0/note: \"note\" must be a string, not a number",
        f + "/steps/0/path: \"path\" is an empty array; give one path or more"}},
      {R"({"steps": [{"do": "click", "path": ["A", 7]}]})",
       {f + "/steps/0/path: \"path\" must be a string, not a number"}},
      {R"({"steps": [{"do": "joystick", "name": "Base", "x": 2, "y": 0}]})",
       {f + "/steps/0/x: \"x\" is 2; it must be from -1 to 1",
        f + "/steps/0: missing \"seconds\" or \"until\"; say how long to hold the stick"}},
      {R"({"steps": [{"do": "joystick", "name": "Base", "x": 0, "y": 1, "seconds": 1,
           "until": {"enters": "Claw"}}]})",
       {f + "/steps/0: give \"seconds\" or \"until\", not both",
        f + "/steps/0/until/zone: missing \"zone\""}},
      {R"({"steps": [{"do": "joystick", "name": "Base", "x": 0, "y": 1, "until": "Zone"}]})",
       {f + "/steps/0/until: \"until\" must be an object such as {\"enters\": PATH, \"zone\": "
            "PATH}, not a string"}},
      {R"({"steps": [{"do": "slider", "path": "Arm", "value": "22"}]})",
       {f + "/steps/0/value: \"value\" must be a number, not a string"}},
      {R"({"steps": [{"do": "wait"}]})", {f + "/steps/0/seconds: missing \"seconds\""}},
      {R"({"steps": [{"do": "waitUntil", "shown": "A", "hidden": "B"}]})",
       {f + "/steps/0: give \"shown\" or \"hidden\", not both"}},
      {R"({"steps": [{"do": "consent", "answer": "maybe"}]})",
       {f + "/steps/0/answer: \"answer\" is \"maybe\"; give consent or refuse"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Compares the whole list, so an extra, lost or reordered error fails the case too.
    EXPECT_EQ(errorsOf(c.text), c.errors);
  }
}

TEST(WalkthroughTest, AFileThatCannotBeReadIsNamed) {
  // Relies on no file of this name being in the temporary directory, as nothing here creates or
  // removes one.
  const auto missing = std::filesystem::temp_directory_path() / "cg-no-such-walkthrough.json";
  auto result = Walkthrough::load(missing);
  ASSERT_FALSE(result);
  // The full path comes first, followed by the system's reason, and the failure is a single error
  // in the same list form that parsing uses.
  EXPECT_EQ(engine::texts(result.errors()),
            Errors{missing.string() + ": cannot open the walkthrough: No such file or directory"});
}

}  // namespace
}  // namespace runner
