/*
 * Keeps named integers in a map and mirrors them to one JSON file. Construction loads the file
 * through parseValues, which accepts only an object whose values are integers that fit an int; one
 * bad entry discards all the values. Lookups are answered from the map alone. setInt changes the
 * map, writes all of it out and then tells the listeners, but does none of this when the value is
 * unchanged and the last write succeeded.
 */
#include "engine/services/Preferences.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/DataDirectory.h"

namespace engine {

Preferences& Preferences::of(Engine& engine) {
  return engine.service<Preferences>();
}

Preferences::Preferences(Engine& engine)
    : Preferences(DataDirectory::of(engine).file(kFileName), engine.errorLog()) {}
namespace {

using Json = nlohmann::json;

// Counted as the JSON parser counts (the end of input is a character), so the place matches
// what an editor shows.
std::string describePosition(const std::string& text, std::size_t byte) {
  const std::size_t end = std::min(byte, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart);
}

std::string describeType(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a number with a fraction or exponent";
    default:
      // Integers come here when one is the whole document: a file holding just 5 is described as
      // "a number".
      return std::string("a ") + value.type_name();
  }
}

bool fitsInt(const Json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned values are compared before any signed conversion: 18446744073709551615 would turn
  // into -1 as int64_t and pass the range test.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{kMax};
  const auto number = value.get<std::int64_t>();
  return number >= kMin && number <= kMax;
}

// The library's message starts with "[json.exception.out_of_range.406] "; keep the rest.
std::string reasonOf(const Json::exception& e) {
  const std::string what = e.what();
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

/// Fills `values` from `text`; returns what is wrong with it, or nothing.
std::string parseValues(const std::string& text, std::map<std::string, int, std::less<>>& values) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return "not valid JSON at " + describePosition(text, e.byte);
  } catch (const Json::out_of_range& e) {
    // Such as 1e400: valid JSON, but beyond what a double holds.
    return "holds a number too large to read (" + reasonOf(e) + ")";
  } catch (const Json::exception& e) {
    return "could not be read as JSON (" + reasonOf(e) + ")";
  }
  if (!document.is_object()) return "holds " + describeType(document) + ", not a JSON object";
  for (const auto& [key, value] : document.items()) {
    const std::string quotedKey = Json(key).dump();
    // The test is on how the number is written, not its value: 3.0 and 1e3 parse as floating point
    // and are refused.
    if (!value.is_number_integer()) {
      return quotedKey + " is " + describeType(value) + ", not an integer";
    }
    if (!fitsInt(value)) {
      return quotedKey + " is " + value.dump() + ", outside the 32-bit integer range";
    }
    values.emplace(key, value.get<int>());
  }
  return {};
}

}  // namespace

Preferences::Preferences(SaveFile file, ErrorLog& log) : file_(std::move(file)), log_(log) {
  load();
}

Preferences::Preferences(const std::filesystem::path& directory, ErrorLog& log)
    : Preferences(SaveFile(directory / kFileName), log) {}

// A missing key reads as 0, the same as a stored 0; hasKey tells them apart.
int Preferences::getInt(std::string_view key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? found->second : 0;
}

bool Preferences::hasKey(std::string_view key) const {
  return values_.contains(key);
}

void Preferences::setInt(std::string_view key, int value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    // A new key is saved even when its value is 0, since hasKey changes although getInt does not.
    values_.emplace(std::string(key), value);
  } else if (found->second == value && !unsaved_) {
    // Scripts often store the same value every frame; that must not cost two fsyncs.
    return;
  } else {
    found->second = value;
  }
  // A failed write leaves unsaved_ set, so the next setInt tries again even with the same value,
  // and a success then saves the earlier changes too, as the whole map is written.
  unsaved_ = !write();
  // Listeners run after the map is updated, and also when the write failed.
  for (const auto& listener : listeners_)
    listener(key, value);
}

void Preferences::load() {
  const SaveFile::Contents contents = file_.read();
  std::string problem = contents.problem;
  if (contents.text) problem = parseValues(*contents.text, values_);
  if (problem.empty()) return;
  // parseValues stores entries as it goes: {"a": 1, "b": "x"} has already put a in the map when b
  // is refused.
  values_.clear();
  file_.reject();
  log_.error(filePath().string() + ": " + problem +
             "; preferences start empty and the file will be kept as " +
             file_.asidePath().filename().string());
}

bool Preferences::write() {
  Json document = Json::object();
  for (const auto& [key, value] : values_)
    document[key] = value;
  // Keys come from code, not from the player; should one not be UTF-8, save it mangled
  // rather than throw out of a setter.
  const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
  const std::string problem = file_.write(text);
  if (problem.empty()) return true;
  log_.error("could not save preferences to " + filePath().string() + ": " + problem +
             "; the change is kept only until the game quits");
  return false;
}

}  // namespace engine
