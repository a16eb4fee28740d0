/*
 * Reads typed values out of one JSON object and words a message for each fault. The readers reach
 * a key through find() or optional(), which note it in read_; rejectUnknownKeys() compares the
 * object with that list, so it has to run after the last read. A reader that returns nothing has
 * already reported why, and its caller need not add an error. The fail functions meet in
 * failAtPointer(), which copies where_ and adds it to the shared ParseErrors.
 */
#include "runner/JsonFields.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/ReadContext.h"

namespace runner {

using nlohmann::json;

// The object and the error list are kept by reference and must outlive this reader. A missing
// pointer differs from an empty one: with "" the key "speed" is placed at "/speed", without a
// pointer it gets no place of its own.
JsonFields::JsonFields(const json& object, engine::Error where, ParseErrors& errors,
                       std::optional<std::string> pointer)
    : object_(object), where_(std::move(where)), errors_(errors), pointer_(std::move(pointer)) {}

// Both bounds are allowed values. An infinite max means no upper limit and is worded "0 or more"
// instead of naming infinity.
std::optional<double> JsonFields::number(std::string_view key, double min, double max) {
  const json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) return wrongType(key, *value, "a number");
  const double number = value->get<double>();
  if (number >= min && number <= max) return number;
  // Bounds as floats: the float limits read short that way, and the rest are exact.
  const auto bound = [](double b) { return formatNumber(static_cast<float>(b)); };
  const std::string range = max == std::numeric_limits<double>::infinity()
                                ? bound(min) + " or more"
                                : "from " + bound(min) + " to " + bound(max);
  failAt(key, "\"" + std::string(key) + "\" is " + formatNumber(number) + "; it must be " + range);
  return std::nullopt;
}

std::optional<double> JsonFields::optionalNumber(std::string_view key, double min, double max,
                                                 double fallback) {
  // Only an absent key gets the fallback. A null value is present, so number() reports it as the
  // wrong type.
  if (optional(key) == nullptr) return fallback;
  return number(key, min, max);
}

std::optional<std::string> JsonFields::text(std::string_view key) {
  const json* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) return wrongType(key, *value, "a string");
  std::string text = value->get<std::string>();
  if (text.empty()) {
    failAt(key, "\"" + std::string(key) + "\" is empty");
    return std::nullopt;
  }
  return text;
}

// Shared by path() and paths(), so a lone path and an array item obey the same rules. "/Canvas",
// "Canvas/" and "Canvas//Play" are all refused, since each holds an empty name between or beside
// slashes.
std::optional<std::string> JsonFields::checkedPath(std::string_view key, const json& value) {
  if (!value.is_string()) return wrongType(key, value, "a string");
  std::string path = value.get<std::string>();
  if (path.empty()) {
    failAt(key, "\"" + std::string(key) + "\" is empty");
    return std::nullopt;
  }
  if (path.front() == '/' || path.back() == '/' || path.find("//") != path.npos) {
    failAt(key, "\"" + std::string(key) + "\" \"" + path +
                    "\" has an empty part; write it as Parent/Child/Object");
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> JsonFields::path(std::string_view key) {
  const json* value = find(key);
  if (value == nullptr) return std::nullopt;
  return checkedPath(key, *value);
}

std::optional<std::vector<std::string>> JsonFields::paths(std::string_view key) {
  const json* value = find(key);
  if (value == nullptr) return std::nullopt;
  // Anything that is not an array is tried as a single path, so "A/B" and ["A/B"] give the same
  // one-element list.
  if (!value->is_array()) {
    auto one = checkedPath(key, *value);
    if (!one) return std::nullopt;
    return std::vector<std::string>{std::move(*one)};
  }
  if (value->empty()) {
    failAt(key, "\"" + std::string(key) + "\" is an empty array; give one path or more");
    return std::nullopt;
  }
  std::vector<std::string> paths;
  for (const json& item : *value) {
    auto one = checkedPath(key, item);
    // The first bad item ends the reading, so an array gives at most one error.
    if (!one) return std::nullopt;
    paths.push_back(std::move(*one));
  }
  return paths;
}

std::optional<bool> JsonFields::optionalFlag(std::string_view key) {
  const json* value = optional(key);
  if (value == nullptr) return false;
  if (!value->is_boolean()) return wrongType(key, *value, "true or false");
  return value->get<bool>();
}

// Notes the key as read even when it is absent, so the unknown-key message can list it among those
// allowed. read_ holds views, not copies: the text of a key must outlive this object, as a string
// literal does.
const json* JsonFields::optional(std::string_view key) {
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  const auto found = object_.find(key);
  return found == object_.end() ? nullptr : &*found;
}

void JsonFields::rejectUnknownKeys(std::string_view what) {
  for (const auto& [key, value] : object_.items()) {
    // For a click line with a stray "speed", read_ holds time, action and path, and the message
    // ends with: "click" takes time, action, path.
    if (std::find(read_.begin(), read_.end(), key) != read_.end()) continue;
    failAt(key,
           "unknown key \"" + key + "\"; \"" + std::string(what) + "\" takes " + joined(read_));
  }
}

void JsonFields::fail(std::string message) {
  failAtPointer(pointer_.value_or(std::string()), std::move(message));
}

void JsonFields::failAt(std::string_view key, std::string message) {
  failAtPointer(pointerTo(key), std::move(message));
}

// Works on a copy of where_, so one object can give several errors.
void JsonFields::failAtPointer(std::string pointer, std::string message) {
  engine::Error error = where_;
  error.pointer = std::move(pointer);
  error.message = std::move(message);
  errors_.add(std::move(error));
}

// The key is appended as one token of the pointer after a slash of its own.
std::string JsonFields::pointerTo(std::string_view key) const {
  if (!pointer_) return {};
  std::string pointer = *pointer_ + "/";
  engine::appendPointerToken(pointer, key);
  return pointer;
}

// Reports the absent key itself; callers just return nothing on null.
const json* JsonFields::find(std::string_view key) {
  const json* value = optional(key);
  if (value == nullptr) failAt(key, "missing \"" + std::string(key) + "\"");
  return value;
}

// Returns std::nullopt_t so that a reader of any optional type can report and return in one
// statement.
std::nullopt_t JsonFields::wrongType(std::string_view key, const json& value,
                                     std::string_view expected) {
  failAt(key, "\"" + std::string(key) + "\" must be " + std::string(expected) + ", not " +
                  jsonTypeName(value));
  return std::nullopt;
}

std::string jsonTypeName(const json& value) {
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
    // Integers, unsigned integers and floating-point numbers are separate types in the library but
    // one kind to the writer of the file.
    default:
      return "a number";
  }
}

// The separator goes before a word once the text has content, so there is none at either end and
// no words give an empty text.
std::string joined(std::span<const std::string_view> words) {
  std::string text;
  for (std::string_view word : words)
    text += (text.empty() ? "" : ", ") + std::string(word);
  return text;
}

}  // namespace runner
