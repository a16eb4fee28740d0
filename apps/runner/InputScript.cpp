/*
 * Turns the text of an input script into timed actions, and turns an action back into text. load()
 * reads the file and hands it to parse(), which walks it line by line: parseLine() makes JSON of
 * the line, a JsonFields reads its keys, and readAction() builds the matching variant alternative.
 * Faults collect in one shared ParseErrors while the walk goes on, so one pass can report many
 * lines, and a script comes back only when there are none. describe() and scriptLine() visit that
 * same variant, one for people and one for reading back.
 */
#include "runner/InputScript.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFile.h"
#include "runner/JsonFields.h"
#include "runner/ParseErrors.h"
#include "runner/ScriptFile.h"

namespace runner {

namespace {

using nlohmann::json;

// parse() checks a line's action against this table before calling readAction(), and lists the
// names in this order in its error. A name added here also needs a branch in readAction(), whose
// last return takes whatever is left over as "return".
constexpr std::array<std::string_view, 9> kActionNames = {
    "click", "slider", "joystick", "drive", "background", "return", "consent", "closeAd", "end",
};

/// The action named by the line, or nothing after reporting why there is none.
std::optional<decltype(InputAction::what)> readAction(JsonFields& fields, std::string_view name) {
  // A double holds the largest float exactly, so a value inside these limits can be cast to float
  // without overflowing.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (name == "click") {
    auto path = fields.path("path");
    // Every branch reads all its keys first, then rejects unknown ones, and only then gives up on
    // a missing value. A line with both a bad path and a misspelt key thus reports both. The
    // caller has already read "time" and "action" from the same fields, so those two count as
    // known.
    fields.rejectUnknownKeys(name);
    if (!path) return std::nullopt;
    return InputAction::Click{std::move(*path)};
  }
  if (name == "slider") {
    auto path = fields.path("path");
    // Only finite floats reach a slider.
    const auto value = fields.number("value", -kFloatMax, kFloatMax);
    fields.rejectUnknownKeys(name);
    if (!path || !value) return std::nullopt;
    return InputAction::Slider{std::move(*path), static_cast<float>(*value)};
  }
  if (name == "joystick") {
    auto joystick = fields.text("name");
    const auto x = fields.number("x", -1, 1);
    const auto y = fields.number("y", -1, 1);
    fields.rejectUnknownKeys(name);
    if (!joystick || !x || !y) return std::nullopt;
    return InputAction::Joystick{std::move(*joystick), static_cast<float>(*x),
                                 static_cast<float>(*y)};
  }
  if (name == "drive") {
    const auto throttle = fields.number("throttle", 0, 1);
    const auto brake = fields.number("brake", 0, 1);
    const auto steer = fields.number("steer", -1, 1);
    const auto handbrake = fields.optionalFlag("handbrake");
    fields.rejectUnknownKeys(name);
    // This asks whether the flag could be read, not whether it is set: an absent handbrake is an
    // optional holding false and passes, while "handbrake": 1 is an empty optional and fails.
    if (!throttle || !brake || !steer || !handbrake) return std::nullopt;
    return InputAction::Drive{static_cast<float>(*throttle), static_cast<float>(*brake),
                              static_cast<float>(*steer), *handbrake};
  }
  if (name == "consent") {
    const auto answer = fields.text("answer");
    fields.rejectUnknownKeys(name);
    if (!answer) return std::nullopt;
    // Reading the text only proved that it is a non-empty string; the consent SDK decides which
    // words are answers.
    if (const auto known = consentsdk::answerNamed(*answer)) return InputAction::Consent{*known};
    fields.fail("answer \"" + *answer + "\" is not consent or refuse");
    return std::nullopt;
  }
  // The remaining actions take no keys of their own, so one check serves them all.
  fields.rejectUnknownKeys(name);
  if (name == "background") return InputAction::Background{};
  if (name == "closeAd") return InputAction::CloseAd{};
  if (name == "end") return InputAction::End{};
  // Only "return" can get here, because parse() has refused names outside kActionNames and the
  // others are handled above.
  return InputAction::Return{};
}

// Gives nothing once the fault has been added to `errors`, so the caller only has to skip the
// line. `where` supplies the file and line, since the JSON parser sees one line at a time and
// knows neither.
std::optional<json> parseLine(std::string_view text, const engine::Error& where,
                              ParseErrors& errors) {
  engine::Result<json> parsed = engine::JsonFile::parse(text);
  if (parsed) return std::move(*parsed);
  // A line is parsed on its own, so the column is the place.
  const engine::Error& fault = parsed.errors().front();
  engine::Error error = where;
  error.message = fault.line == 0
                      ? fault.message
                      : "column " + std::to_string(fault.column) + ": bad JSON: " + fault.message;
  errors.add(std::move(error));
  return std::nullopt;
}

bool isBlankOrComment(std::string_view line) {
  // '\r' counts as blank too, and an empty line finds nothing and gives npos, which is tested
  // before the character is looked at.
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == line.npos || line[first] == '#';
}

}  // namespace

std::string InputAction::describe() const {
  // std::visit needs an overload for each alternative, so a new action without one here does not
  // compile. The numbers are formatted as floats, which keeps them short: 0.1f reads "0.1".
  struct Describer {
    std::string operator()(const Click& a) const { return "click " + a.path; }
    std::string operator()(const Slider& a) const {
      return "slider " + a.path + " " + formatNumber(a.value);
    }
    std::string operator()(const Joystick& a) const {
      return "joystick " + a.name + " " + formatNumber(a.x) + " " + formatNumber(a.y);
    }
    std::string operator()(const Drive& a) const {
      return "drive throttle " + formatNumber(a.throttle) + " brake " + formatNumber(a.brake) +
             " steer " + formatNumber(a.steer) + (a.handbrake ? " handbrake" : "");
    }
    std::string operator()(const Background&) const { return "background"; }
    std::string operator()(const Return&) const { return "return"; }
    std::string operator()(const Consent& a) const {
      return "consent " + std::string(consentsdk::answerName(a.answer));
    }
    std::string operator()(const CloseAd&) const { return "close ad"; }
    std::string operator()(const End&) const { return "end"; }
  };
  return std::visit(Describer{}, what);
}

// The keys and action names must stay those that readAction() accepts, or a written script no
// longer loads. The ordered JSON keeps insertion order, so the time comes first and the action
// second.
std::string InputAction::scriptLine() const {
  // Floats widen to doubles exactly, and doubles are written with every digit they need.
  nlohmann::ordered_json line{{"time", time}};
  struct Fields {
    nlohmann::ordered_json& line;
    void operator()(const Click& a) const {
      line["action"] = "click";
      line["path"] = a.path;
    }
    void operator()(const Slider& a) const {
      line["action"] = "slider";
      line["path"] = a.path;
      // Widening shows in the text: 0.1f is written as 0.10000000149011612, which readAction()
      // casts back to the same float.
      line["value"] = a.value;
    }
    void operator()(const Joystick& a) const {
      line["action"] = "joystick";
      line["name"] = a.name;
      line["x"] = a.x;
      line["y"] = a.y;
    }
    void operator()(const Drive& a) const {
      line["action"] = "drive";
      line["throttle"] = a.throttle;
      line["brake"] = a.brake;
      line["steer"] = a.steer;
      // Left out when false, because an absent handbrake is read back as false.
      if (a.handbrake) line["handbrake"] = true;
    }
    void operator()(const Background&) const { line["action"] = "background"; }
    void operator()(const Return&) const { line["action"] = "return"; }
    void operator()(const Consent& a) const {
      line["action"] = "consent";
      line["answer"] = consentsdk::answerName(a.answer);
    }
    void operator()(const CloseAd&) const { line["action"] = "closeAd"; }
    void operator()(const End&) const { line["action"] = "end"; }
  };
  std::visit(Fields{line}, what);
  // dump() without an indent gives a single line and escapes newlines inside strings, which the
  // format of one object a line depends on.
  return line.dump();
}

namespace {

// Stops at the first match; a script without actions gives false.
template <typename Action>
bool holdsAny(const std::vector<InputAction>& actions) {
  return std::any_of(actions.begin(), actions.end(), [](const InputAction& action) {
    return std::holds_alternative<Action>(action.what);
  });
}

}  // namespace

bool InputScript::answersConsent() const {
  return holdsAny<InputAction::Consent>(actions_);
}

bool InputScript::closesAds() const {
  return holdsAny<InputAction::CloseAd>(actions_);
}

// The path as given becomes the file name in parse()'s messages. A read failure is passed on
// before any parsing.
engine::Result<InputScript> InputScript::load(const std::filesystem::path& path) {
  const auto text = readScriptFile(path, "input script", kMaxFileBytes);
  if (!text) return text.errors();
  return parse(*text, path.string());
}

engine::Result<InputScript> InputScript::parse(std::string_view text, std::string_view fileName) {
  InputScript script;
  ParseErrors errors;
  std::optional<double> previousTime;
  std::size_t previousLine = 0;
  std::size_t lineNumber = 0;
  // With <= the empty rest after a final newline is visited as well, and is skipped as blank. For
  // "a\n" (size 2) the passes begin at 0 and 2, then begin becomes 3 and the loop ends. The line
  // number goes up in the loop header, so a `continue` cannot upset the count.
  for (std::size_t begin = 0; begin <= text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', begin);
    if (end == text.npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Accepts files with Windows line ends.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (isBlankOrComment(line)) continue;

    const std::size_t number = lineNumber + 1;
    const engine::Error where{.file = std::string(fileName), .line = number};
    const std::optional<json> object = parseLine(line, where, errors);
    if (!object) continue;
    if (!object->is_object()) {
      engine::Error error = where;
      error.message =
          "expected a JSON object such as {\"time\": 1, \"action\": \"click\", "
          "\"path\": \"Canvas/Play\"}, not " +
          jsonTypeName(*object);
      errors.add(std::move(error));
      continue;
    }

    JsonFields fields(*object, where, errors);
    const auto time = fields.number("time", 0, std::numeric_limits<double>::infinity());
    // Equal times pass, so several actions can be due at the same moment and keep their file
    // order. A line without a usable time is neither compared nor remembered.
    if (time && previousTime && *time < *previousTime) {
      fields.fail("time " + formatNumber(*time) + " is earlier than " +
                  formatNumber(*previousTime) + " on line " + std::to_string(previousLine) +
                  "; keep the lines in time order");
    } else if (time) {
      // A line out of order is not the new reference, so one misplaced line is one error.
      previousTime = time;
      previousLine = number;
    }

    const auto name = fields.text("action");
    if (!name) continue;
    if (std::find(kActionNames.begin(), kActionNames.end(), *name) == kActionNames.end()) {
      fields.fail("unknown action \"" + *name + "\"; use one of " + joined(kActionNames));
      continue;
    }
    // Runs even when the time was bad, so that the faults of the action's own keys are reported in
    // the same pass.
    auto what = readAction(fields, *name);
    if (time && what) script.actions_.push_back(InputAction{*time, number, std::move(*what)});
  }
  // All or nothing: actions gathered from the good lines are dropped if any line had a fault.
  if (!errors.empty()) return errors.take(fileName);
  return script;
}

}  // namespace runner
