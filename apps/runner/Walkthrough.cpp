/*
 * Reads a walkthrough, a JSON object with a list of player actions, into steps that each carry an
 * action, a timeout and a text for messages. load() fetches the file and parse() does the rest: it
 * fills in the placeholders, checks the top level, then passes each step's fields through
 * readAction() to the reader for its kind. Faults in the fields are gathered in one ParseErrors
 * shared by all readers, so one attempt can report several of them. The result is all or nothing:
 * a single fault discards every step.
 */
#include "runner/Walkthrough.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFile.h"
#include "runner/JsonFields.h"
#include "runner/ParseErrors.h"
#include "runner/ScriptFile.h"

namespace runner {

namespace {

using nlohmann::json;
using Step = WalkthroughStep;

// The timeout of steps that end by themselves, "wait" and "consent".
constexpr double kForever = std::numeric_limits<double>::infinity();
// Bounds a slider's value while it is still a double, so that the later cast to float stays in
// range.
constexpr double kFloatMax = std::numeric_limits<float>::max();
// Shorter than a frame would never be seen; a day is a wrong number.
constexpr double kShortest = 1e-3;
constexpr double kLongest = 24 * 3600;

// parse() checks a step's name against this list before readAction() sees it, and an unknown name
// is answered with the list in this order.
constexpr std::array<std::string_view, 7> kStepNames = {
    "driveTo", "joystick", "slider", "click", "wait", "waitUntil", "consent",
};

// Rewrites string values in place at every depth. Iterating an object visits its values only, so
// keys are left alone, as are numbers and flags.
void replacePlaceholders(json& value, std::span<const Walkthrough::Placeholder> placeholders) {
  if (value.is_structured()) {
    for (json& item : value)
      replacePlaceholders(item, placeholders);
    return;
  }
  if (!value.is_string()) return;
  auto& text = value.get_ref<std::string&>();
  for (const auto& placeholder : placeholders) {
    const std::string mark = "{" + std::string(placeholder.name) + "}";
    // The search goes on behind the inserted text, so a value that contains its own mark is not
    // expanded again without end. Placeholders run in turn, though: a mark brought in by one value
    // is still replaced if its placeholder comes later in the list.
    for (std::size_t at = text.find(mark); at != text.npos;
         at = text.find(mark, at + placeholder.value.size()))
      text.replace(at, mark.size(), placeholder.value);
  }
}

// All fields are read before any is tested, so that one bad field does not hide the faults of the
// others. `timeout` is written only on success; the other readers keep to the same pattern.
std::optional<Step::DriveTo> readDriveTo(JsonFields& fields, double& timeout) {
  auto target = fields.path("target");
  const auto speed = fields.optionalNumber("speed", 0.5, 30, 6);
  const auto limit = fields.optionalNumber("timeout", kShortest, kLongest, 120);
  if (!target || !speed || !limit) return std::nullopt;
  timeout = *limit;
  return Step::DriveTo{std::move(*target), static_cast<float>(*speed)};
}

// A stick is held either for a time or until one object enters a zone. Exactly one of the two must
// be given, and `seconds` being set is what later tells the forms apart.
std::optional<Step::Joystick> readJoystick(JsonFields& fields, const engine::Error& where,
                                           ParseErrors& errors, double& timeout) {
  auto name = fields.text("name");
  const auto x = fields.number("x", -1, 1);
  const auto y = fields.number("y", -1, 1);
  const auto limit = fields.optionalNumber("timeout", kShortest, kLongest, 60);
  Step::Joystick joystick;
  bool good = name && x && y && limit;
  const bool timed = fields.optional("seconds") != nullptr;
  const bool until = fields.optional("until") != nullptr;
  // Equal flags mean both or neither was given. Reading goes on after the fault, so mistakes
  // inside "seconds" or "until" are reported in the same pass.
  if (timed == until) {
    fields.fail(timed ? "give \"seconds\" or \"until\", not both"
                      : "missing \"seconds\" or \"until\"; say how long to hold the stick");
    good = false;
  }
  if (timed) {
    joystick.seconds = fields.number("seconds", 0, kLongest);
    // Tests that a number was read, not its value: a hold of 0 seconds is accepted.
    good = good && joystick.seconds;
  }
  if (until) {
    const json* condition = fields.optional("until");
    if (!condition->is_object()) {
      fields.failAt("until",
                    "\"until\" must be an object such as {\"enters\": PATH, \"zone\": "
                    "PATH}, not " +
                        jsonTypeName(*condition));
      good = false;
    } else {
      // The nested object gets its own reader with a longer pointer, so its faults are placed at
      // "/steps/N/until" and not at the step; they still land in the same `errors`.
      JsonFields inner(*condition, where, errors, fields.pointerTo("until"));
      auto enters = inner.path("enters");
      auto zone = inner.path("zone");
      inner.rejectUnknownKeys("until");
      good = good && enters && zone;
      if (enters && zone) {
        joystick.enters = std::move(*enters);
        joystick.zone = std::move(*zone);
      }
    }
  }
  if (!good) return std::nullopt;
  joystick.name = std::move(*name);
  joystick.x = static_cast<float>(*x);
  joystick.y = static_cast<float>(*y);
  timeout = *limit;
  return joystick;
}

// The timeout given in the file covers only what comes on top of the drag. With the defaults, a
// drag of 1 s and a timeout of 30 s, the step gets 31 s; a drag of 10 s gets 40 s.
std::optional<Step::Slider> readSlider(JsonFields& fields, double& timeout) {
  auto path = fields.path("path");
  const auto value = fields.number("value", -kFloatMax, kFloatMax);
  const auto seconds = fields.optionalNumber("seconds", 0, kLongest, 1);
  const auto limit = fields.optionalNumber("timeout", kShortest, kLongest, 30);
  if (!path || !value || !seconds || !limit) return std::nullopt;
  // The drag itself must fit in the step.
  timeout = *limit + *seconds;
  return Step::Slider{std::move(*path), static_cast<float>(*value), *seconds};
}

std::optional<Step::WaitUntil> readWaitUntil(JsonFields& fields, double& timeout) {
  const bool shown = fields.optional("shown") != nullptr;
  const bool hidden = fields.optional("hidden") != nullptr;
  const auto limit = fields.optionalNumber("timeout", kShortest, kLongest, 60);
  // As with the joystick, equal flags mean both keys or neither. Past this point `shown` alone
  // says which key holds the path.
  if (shown == hidden) {
    fields.fail(shown ? "give \"shown\" or \"hidden\", not both"
                      : "missing \"shown\" or \"hidden\"; say what to wait for");
    return std::nullopt;
  }
  auto path = fields.path(shown ? "shown" : "hidden");
  if (!path || !limit) return std::nullopt;
  timeout = *limit;
  return Step::WaitUntil{std::move(*path), shown};
}

// "answer" may be left out, and then `consent.answer` stays unset and describe() prints plain
// "consent". When the key is present it must name a known answer.
std::optional<Step::Consent> readConsent(JsonFields& fields, double& timeout) {
  Step::Consent consent;
  bool good = true;
  if (fields.optional("answer") != nullptr) {
    const auto name = fields.text("answer");
    if (name) {
      consent.answer = consentsdk::answerNamed(*name);
      if (!consent.answer)
        fields.failAt("answer", "\"answer\" is \"" + *name + "\"; give consent or refuse");
    }
    // Covers both ways to fail: "answer" was not readable as text, or its text names no answer.
    good = consent.answer.has_value();
  }
  const auto within = fields.optionalNumber("within", 0, kLongest, 3);
  if (!good || !within) return std::nullopt;
  consent.within = *within;
  timeout = kForever;  // it always goes on by itself
  return consent;
}

/// What the step does, or nothing after reporting why it cannot be read.
std::optional<decltype(Step::what)> readAction(JsonFields& fields, std::string_view name,
                                               const engine::Error& where, ParseErrors& errors,
                                               double& timeout) {
  // Stays empty unless a reader succeeds, which is how parse() learns that the step must be
  // dropped.
  std::optional<decltype(Step::what)> what;
  if (name == "driveTo") {
    if (auto step = readDriveTo(fields, timeout)) what = std::move(*step);
  } else if (name == "joystick") {
    if (auto step = readJoystick(fields, where, errors, timeout)) what = std::move(*step);
  } else if (name == "slider") {
    if (auto step = readSlider(fields, timeout)) what = std::move(*step);
  } else if (name == "click") {
    auto paths = fields.paths("path");
    const auto limit = fields.optionalNumber("timeout", kShortest, kLongest, 30);
    if (paths && limit) {
      timeout = *limit;
      what = Step::Click{std::move(*paths)};
    }
  } else if (name == "wait") {
    const auto seconds = fields.number("seconds", 0, kLongest);
    if (seconds) {
      // The step ends when its seconds are over, so a limit could only cut it short.
      timeout = kForever;
      what = Step::Wait{*seconds};
    }
  } else if (name == "waitUntil") {
    if (auto step = readWaitUntil(fields, timeout)) what = std::move(*step);
  } else {
    // Reached for "consent" alone, because parse() has already refused names outside kStepNames. A
    // name added to that list without a branch here would be read as a consent step.
    if (auto step = readConsent(fields, timeout)) what = std::move(*step);
  }
  return what;
}

// std::visit needs an overload for each kind of step, so a new kind has to be described here
// before the code compiles.
std::string describe(const decltype(Step::what)& what) {
  struct Describer {
    std::string operator()(const Step::DriveTo& s) const { return "driveTo " + s.target; }
    std::string operator()(const Step::Joystick& s) const {
      std::string text = "joystick " + s.name + " " + formatNumber(s.x) + " " + formatNumber(s.y);
      // readJoystick() sets `seconds` for a timed hold only; without it, `enters` and `zone` are
      // filled.
      if (s.seconds) return text + " for " + formatNumber(*s.seconds) + " s";
      return text + " until " + s.enters + " enters " + s.zone;
    }
    std::string operator()(const Step::Slider& s) const {
      return "slider " + s.path + " to " + formatNumber(s.value) + " over " +
             formatNumber(s.seconds) + " s";
    }
    std::string operator()(const Step::Click& s) const {
      std::string text = "click";
      for (std::size_t i = 0; i < s.paths.size(); ++i)
        text += (i == 0 ? " " : " or ") + s.paths[i];
      return text;
    }
    std::string operator()(const Step::Wait& s) const {
      return "wait " + formatNumber(s.seconds) + " s";
    }
    std::string operator()(const Step::WaitUntil& s) const {
      return std::string("waitUntil ") + (s.shown ? "shown " : "hidden ") + s.path;
    }
    std::string operator()(const Step::Consent& s) const {
      return s.answer ? "consent " + std::string(consentsdk::answerName(*s.answer)) : "consent";
    }
  };
  return std::visit(Describer{}, what);
}

}  // namespace

engine::Result<Walkthrough> Walkthrough::load(const std::filesystem::path& path,
                                              std::span<const Placeholder> placeholders) {
  const auto text = readScriptFile(path, "walkthrough", kMaxFileBytes);
  if (!text) return text.errors();
  return parse(*text, path.string(), placeholders);
}

engine::Result<Walkthrough> Walkthrough::parse(std::string_view text, std::string_view fileName,
                                               std::span<const Placeholder> placeholders) {
  const std::string file(fileName);
  const engine::Error where{.file = file};
  engine::Result<json> parsed = engine::JsonFile::parse(text, file);
  if (!parsed) {
    engine::Error fault = parsed.errors().front();
    if (fault.line != 0) fault.message = "bad JSON: " + fault.message;
    return fault;
  }
  json& root = *parsed;
  if (!root.is_object()) {
    return engine::Error{.file = file,
                         .message =
                             "expected a JSON object such as {\"steps\": [{\"do\": "
                             "\"wait\", \"seconds\": 1}]}, not " +
                             jsonTypeName(root)};
  }
  // Done before any field is read, so the checks below apply to the final text, and messages quote
  // the replaced value and not the mark.
  replacePlaceholders(root, placeholders);

  ParseErrors errors;
  JsonFields top(root, where, errors, std::string());
  const json* steps = top.optional("steps");
  top.rejectUnknownKeys("walkthrough");
  if (steps == nullptr) {
    top.failAt("steps", "missing \"steps\", the list of the player's actions");
  } else if (!steps->is_array()) {
    top.failAt("steps", "\"steps\" must be an array, not " + jsonTypeName(*steps));
  } else if (steps->empty()) {
    top.failAt("steps", "\"steps\" is empty; give the player at least one action");
  }

  Walkthrough walkthrough;
  walkthrough.fileName_ = file;
  const std::string shortName = std::filesystem::path(file).filename().string();
  // The tests on `steps` skip the loop when the list is missing or not an array; that fault is
  // already in `errors`.
  for (std::size_t i = 0; steps && steps->is_array() && i < steps->size(); ++i) {
    const json& object = (*steps)[i];
    // Steps count from 0, so the third one is "/steps/2".
    const std::string pointer = "/steps/" + std::to_string(i);
    JsonFields fields(object, where, errors, pointer);
    if (!object.is_object()) {
      fields.fail("a step must be an object such as {\"do\": \"wait\", \"seconds\": 1}, not " +
                  jsonTypeName(object));
      continue;
    }
    // "optional" and "note" are read before the name is tested, so their faults are reported even
    // for a step whose "do" is missing or unknown.
    const auto name = fields.text("do");
    const auto optional = fields.optionalFlag("optional");
    if (const json* note = fields.optional("note"); note && !note->is_string())
      fields.failAt("note", "\"note\" must be a string, not " + jsonTypeName(*note));
    if (!name) continue;
    if (std::find(kStepNames.begin(), kStepNames.end(), *name) == kStepNames.end()) {
      fields.failAt("do", "unknown step \"" + *name + "\"; use one of " + joined(kStepNames));
      continue;
    }
    double timeout = kForever;
    auto what = readAction(fields, *name, where, errors, timeout);
    fields.rejectUnknownKeys(*name);
    // `!optional` asks whether the flag could be read, not whether it is false; a step that is not
    // optional passes here.
    if (!what || !optional) continue;
    WalkthroughStep step{std::move(*what), timeout, *optional, pointer, {}, {}};
    // Describes `step.what`, since the local `what` has been moved from. In a file "walks/a.json"
    // the third step could read "a.json /steps/2 driveTo Yard/Gate".
    step.action = describe(step.what);
    step.description = shortName + " " + pointer + " " + step.action;
    walkthrough.steps_.push_back(std::move(step));
  }
  // Checked only after the last step, so the faults of all steps come back together and no partly
  // read walkthrough gets out.
  if (!errors.empty()) return errors.take(file);
  return walkthrough;
}

}  // namespace runner
