/*
 * Reads an input script, one JSON object to a line, into a list of actions in time order. load()
 * fetches the text with a size cap and hands it to parse(), which splits it into lines, checks the
 * fields shared by every action, and lets readAction() read the rest through LineFields. Faults
 * gather in one Errors object and parsing goes on to the next line, so one run shows many
 * mistakes. A script is returned only when there were none; otherwise the caller gets just the
 * messages.
 */
#include "headless/InputScript.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

namespace headless {

namespace {

using nlohmann::json;

// Must agree with the branches of readAction(): a name added only here would be read as "return",
// its last case.
constexpr std::array<std::string_view, 6> kActionNames = {
    "click", "slider", "joystick", "drive", "background", "return",
};

template <typename Number>
std::string formatNumber(Number value) {
  // Without a precision, to_chars writes the shortest text that reads back as the same value, so
  // the float 0.1f gives "0.1". The longest double, such as -1.7976931348623157e+308, takes 24
  // characters, so 32 are enough.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string withArticle(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    default:
      // Covers nlohmann's signed, unsigned and floating-point kinds, the only ones left that
      // parsed text can give.
      return "a number";
  }
}

std::string joined(std::span<const std::string_view> words) {
  std::string text;
  for (std::string_view word : words)
    text += (text.empty() ? "" : ", ") + std::string(word);
  return text;
}

/// Messages of one parse, capped so that a wrong file does not flood the terminal.
class Errors {
 public:
  void add(std::string message) {
    if (kept_.size() < InputScript::kMaxErrors) {
      kept_.push_back(std::move(message));
    } else {
      ++dropped_;
    }
  }
  // Looking at kept_ is enough, since dropped_ grows only once kept_ is full.
  bool empty() const { return kept_.empty(); }
  std::vector<std::string> take(std::string_view fileName) {
    // The summary is added past the cap, as the last line. This empties kept_, so it is called
    // once, at the end.
    if (dropped_ > 0)
      kept_.push_back(std::string(fileName) + ": " + std::to_string(dropped_) +
                      " more errors not shown");
    return std::move(kept_);
  }

 private:
  std::vector<std::string> kept_;
  std::size_t dropped_ = 0;
};

/// Reads the fields of one line's object, reporting each fault, and remembers which keys
/// were read so that the rest can be reported as unknown.
class LineFields {
 public:
  // Keeps references to the object and the errors, so both must outlive it.
  LineFields(const json& object, std::string where, Errors& errors)
      : object_(object), where_(std::move(where)), errors_(errors) {}

  std::optional<double> number(std::string_view key, double min, double max) {
    const json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number()) return wrongType(key, *value, "a number");
    const double number = value->get<double>();
    // Both ends are allowed. A "steer" of 1.5 is reported as: "steer" is 1.5; it must be from -1
    // to 1.
    if (number >= min && number <= max) return number;
    // Bounds as floats: the float limits read short that way, and the rest are exact.
    const auto bound = [](double b) { return formatNumber(static_cast<float>(b)); };
    const std::string range = max == std::numeric_limits<double>::infinity()
                                  ? bound(min) + " or more"
                                  : "from " + bound(min) + " to " + bound(max);
    fail("\"" + std::string(key) + "\" is " + formatNumber(number) + "; it must be " + range);
    return std::nullopt;
  }

  std::optional<std::string> text(std::string_view key) {
    const json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) return wrongType(key, *value, "a string");
    std::string text = value->get<std::string>();
    if (text.empty()) {
      fail("\"" + std::string(key) + "\" is empty");
      return std::nullopt;
    }
    return text;
  }

  std::optional<std::string> path(std::string_view key) {
    std::optional<std::string> path = text(key);
    // front() and back() need a non-empty string, which text() has already made sure of.
    // "/Canvas", "Canvas/" and "Canvas//Play" are all refused.
    if (path && (path->front() == '/' || path->back() == '/' || path->find("//") != path->npos)) {
      fail("\"" + std::string(key) + "\" \"" + *path +
           "\" has an empty part; write it as Parent/Child/Object");
      return std::nullopt;
    }
    return path;
  }

  /// False when absent.
  std::optional<bool> optionalFlag(std::string_view key) {
    // Does not go through find(), which would report an absent key as missing. Nothing is returned
    // only for a value of the wrong type.
    const auto found = object_.find(key);
    read_.emplace_back(key);
    if (found == object_.end()) return false;
    if (!found->is_boolean()) return wrongType(key, *found, "true or false");
    return found->get<bool>();
  }

  /// Reports every key of the object that nothing has read.
  void rejectUnknownKeys(std::string_view action) {
    // Call this after all the action's fields have been read: read_ serves both as the list of
    // allowed keys and as the text of the message. A click with an extra "speed" reports that
    // "click" takes time, action, path.
    for (const auto& [key, value] : object_.items()) {
      if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
      fail("unknown key \"" + key + "\"; \"" + std::string(action) + "\" takes " + joined(read_));
    }
  }

  void fail(std::string message) { errors_.add(where_ + message); }

 private:
  const json* find(std::string_view key) {
    // Noted even when the key is absent, so that the list of accepted keys is complete. read_
    // holds views, not copies, so keys must outlive this object; the callers pass literals.
    read_.emplace_back(key);
    const auto found = object_.find(key);
    if (found != object_.end()) return &*found;
    fail("missing \"" + std::string(key) + "\"");
    return nullptr;
  }

  // Returns nullopt_t so that callers can return it directly, whatever type their optional holds.
  std::nullopt_t wrongType(std::string_view key, const json& value, std::string_view expected) {
    fail("\"" + std::string(key) + "\" must be " + std::string(expected) + ", not " +
         withArticle(value));
    return std::nullopt;
  }

  const json& object_;
  std::string where_;
  Errors& errors_;
  std::vector<std::string_view> read_;
};

/// The action named by the line, or nothing after reporting why there is none.
std::optional<decltype(InputAction::what)> readAction(LineFields& fields, std::string_view name) {
  // The limit that keeps the slider's cast to float in range. Each branch below reads all its
  // fields before testing any, so a line with several faults has them all reported together.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (name == "click") {
    auto path = fields.path("path");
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
    if (!throttle || !brake || !steer || !handbrake) return std::nullopt;
    return InputAction::Drive{static_cast<float>(*throttle), static_cast<float>(*brake),
                              static_cast<float>(*steer), *handbrake};
  }
  // Only "background" and "return" get here, as parse() has refused other names; they take no keys
  // beyond time and action.
  fields.rejectUnknownKeys(name);
  if (name == "background") return InputAction::Background{};
  return InputAction::Return{};
}

/// The text after nlohmann's "[json.exception...] parse error at line 1, column 7: " prefix.
std::string_view plainReason(std::string_view what) {
  std::size_t start = what.find("column ");
  start = what.find(": ", start == what.npos ? 0 : start);
  if (start == what.npos) {
    // For messages without a position: "[json.exception.out_of_range.406] number overflow parsing
    // '1e999'" becomes "number overflow parsing '1e999'".
    start = what.find("] ");
    return start == what.npos ? what : what.substr(start + 2);
  }
  return what.substr(start + 2);
}

std::optional<json> parseLine(std::string_view text, const std::string& where, Errors& errors) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    errors.add(where + "column " + std::to_string(e.byte) +
               ": bad JSON: " + std::string(plainReason(e.what())));
  } catch (const json::exception& e) {
    // Reached by a number too big for a double, such as 1e999, which nlohmann reports as
    // out_of_range and not as a parse error.
    errors.add(where + "bad JSON: " + std::string(plainReason(e.what())));
  }
  return std::nullopt;
}

bool isBlankOrComment(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  return first == line.npos || line[first] == '#';
}

}  // namespace

std::string InputAction::describe() const {
  struct Describer {
    std::string operator()(const Click& a) const { return "click " + a.path; }
    std::string operator()(const Slider& a) const {
      return "slider " + a.path + " " + formatNumber(a.value);
    }
    std::string operator()(const Joystick& a) const {
      return "joystick " + a.name + " " + formatNumber(a.x) + " " + formatNumber(a.y);
    }
    std::string operator()(const Drive& a) const {
      // Gives, for example, "drive throttle 1 brake 0 steer -0.5 handbrake"; the last word appears
      // only when it is on.
      return "drive throttle " + formatNumber(a.throttle) + " brake " + formatNumber(a.brake) +
             " steer " + formatNumber(a.steer) + (a.handbrake ? " handbrake" : "");
    }
    std::string operator()(const Background&) const { return "background"; }
    std::string operator()(const Return&) const { return "return"; }
  };
  return std::visit(Describer{}, what);
}

std::variant<InputScript, std::vector<std::string>> InputScript::load(
    const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code error;
  // Asked first because Linux can open a directory for reading and fail only at the read. A path
  // that does not exist gives false here and is reported by the open below.
  if (std::filesystem::is_directory(path, error))
    return std::vector<std::string>{name + ": is a directory, not an input script"};
  // Cleared so that an older failure is not given as the reason for this one.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "unknown reason";
    return std::vector<std::string>{name + ": cannot open the input script: " + reason};
  }
  // Read in chunks rather than trusting the file size, so that a pipe is capped too.
  std::string text;
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), chunk.size());
    // The last read usually comes up short and sets the fail bit, which ends the loop, but its
    // bytes still count and gcount() tells how many.
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes)
      return std::vector<std::string>{
          name +
          ": the input script is over 16 MiB; scripts are written by hand, so this is "
          "probably the wrong file"};
  }
  // Tests bad(), not fail(), because reaching the end of the file sets the fail bit too.
  if (in.bad()) return std::vector<std::string>{name + ": cannot read the input script"};
  return parse(text, name);
}

std::variant<InputScript, std::vector<std::string>> InputScript::parse(std::string_view text,
                                                                       std::string_view fileName) {
  InputScript script;
  Errors errors;
  std::optional<double> previousTime;
  std::size_t previousLine = 0;
  std::size_t lineNumber = 0;
  // Handles a last line with or without a newline: for "a\nb" begin goes 0, 2, 4 and stops past
  // the size of 3. The line count is in the loop header so that each `continue` still advances it.
  for (std::size_t begin = 0; begin <= text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', begin);
    if (end == text.npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (isBlankOrComment(line)) continue;

    const std::size_t number = lineNumber + 1;
    const std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
    const std::optional<json> object = parseLine(line, where, errors);
    if (!object) continue;
    if (!object->is_object()) {
      errors.add(where +
                 "expected a JSON object such as {\"time\": 1, \"action\": \"click\", "
                 "\"path\": \"Canvas/Play\"}, not " +
                 withArticle(*object));
      continue;
    }

    LineFields fields(*object, where, errors);
    const auto time = fields.number("time", 0, std::numeric_limits<double>::infinity());
    // Equal times are allowed and keep their file order. With times 1, 5, 2, 6 only the 2 is
    // reported, since 6 is compared with 5.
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
    // Without a name there is no telling which keys belong, so the rest of the line goes
    // unchecked.
    if (!name) continue;
    if (std::find(kActionNames.begin(), kActionNames.end(), *name) == kActionNames.end()) {
      fields.fail("unknown action \"" + *name + "\"; use one of " + joined(kActionNames));
      continue;
    }
    auto what = readAction(fields, *name);
    // A bad time does not keep the action's own fields from being checked, but the action is
    // stored only when both are good.
    if (time && what) script.actions_.push_back(InputAction{*time, number, std::move(*what)});
  }
  // One fault anywhere discards the whole script. An empty file, or one of only comments, is a
  // valid script with no actions.
  if (!errors.empty()) return errors.take(fileName);
  return script;
}

}  // namespace headless
