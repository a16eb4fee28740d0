/*
 * Turns the settings into JSON text and back. Reading goes from the text through the depth-limited
 * parser to parseObject(), which checks the version and then hands each field to a small reader
 * for its type. Each reader returns an empty text on success or a phrase saying what is wrong, and
 * field() puts the setting's name in front of it. The first problem found becomes the result, and
 * the caller's settings are replaced only when there is none.
 */
#include "state/Settings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/joystick/StickResponse.h"
#include "engine/scene/JsonFile.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Both lists are indexed by enumerator value: toJson() looks names up by it and named() casts the
// position back. Reordering a list or its enum alone would change what saved files mean.
constexpr const char* kPatternNames[] = {"left", "right"};
constexpr const char* kPaletteNames[] = {"standard", "colourBlindSafe"};

/// Reads `name` of `document` through `read` when it is there; returns the problem.
template <class Read>
std::string field(const Json& document, const char* name, Read&& read) {
  const auto found = document.find(name);
  // A missing field is no problem: the reader is not called and the default stays.
  if (found == document.end()) return {};
  const std::string problem = read(*found);
  // The phrases are built to follow the name, so a volume of 2 reads: "volume" is 2, outside
  // 0.0..1.0.
  return problem.empty() ? problem : "\"" + std::string(name) + "\" " + problem;
}

std::string number(const Json& value, float low, float high, float& out) {
  if (!value.is_number()) return "is not a number";
  const double v = value.get<double>();
  // Both ends are allowed. Written as a negated range test so that a NaN, which fails every
  // comparison, is refused too.
  if (!(v >= low && v <= high)) {
    return "is " + value.dump() + ", outside " + Json(low).dump() + ".." + Json(high).dump();
  }
  out = static_cast<float>(v);
  return {};
}

std::string flag(const Json& value, bool& out) {
  if (!value.is_boolean()) return "is not true or false";
  out = value.get<bool>();
  return {};
}

template <class E, std::size_t N>
std::string named(const Json& value, const char* const (&names)[N], E& out) {
  for (std::size_t i = 0; i < N; ++i) {
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (value.is_string() && value.get<std::string>() == names[i]) {
      out = static_cast<E>(i);
      return {};
    }
  }
  std::string known;
  for (const char* name : names)
    known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return "is " + value.dump() + ", not one of " + known;
}

std::string textSize(const Json& value, int& out) {
  const auto& sizes = Settings::kTextSizes;
  // Only whole-number JSON passes, so 125.0 is refused. Comparing as long long keeps a huge value
  // from being narrowed to int before it is checked.
  if (value.is_number_integer() &&
      std::find(sizes.begin(), sizes.end(), value.get<long long>()) != sizes.end()) {
    out = value.get<int>();
    return {};
  }
  return "is " + value.dump() + ", not 100, 125 or 150";
}

// Starts from the keys already in `out`, so actions the file leaves out keep theirs, and `named`
// records which ones it did give. An unknown action or a key that is not a text refuses the whole
// table before `out` is touched.
std::string keys(const Json& value, KeyBindings& out) {
  if (!value.is_object()) return "is not an object of action names and keys";
  std::array<std::string, KeyBindings::kActionCount> wanted;
  std::array<bool, KeyBindings::kActionCount> named{};
  for (std::size_t i = 0; i < wanted.size(); ++i)
    wanted[i] = out.key(i);
  for (const auto& [id, key] : value.items()) {
    const auto index = KeyBindings::indexOf(id);
    if (!index) return "names \"" + id + "\", which is not an action";
    if (!key.is_string()) return "gives \"" + id + "\" a key that is not a text";
    wanted[*index] = key.get<std::string>();
    named[*index] = true;
  }
  // A file from before an action existed keeps its keys; the new action makes way.
  KeyBindings::settleUnnamed(wanted, named);
  // As a whole: a file that swaps two keys is fine, though either change alone would clash.
  const std::string problem = out.bindAll(wanted);
  return problem.empty() ? problem : "cannot be used: " + problem;
}

std::string parseObject(const Json& document, Settings& s) {
  if (!document.is_object()) return "is not a JSON object";
  const auto version = document.find("version");
  // Tested before the rest, so a file of another version gets this one message and none about its
  // fields.
  if (version == document.end() || !version->is_number_integer() ||
      version->get<long long>() != Settings::kVersion) {
    return "is not a version " + std::to_string(Settings::kVersion) + " settings file";
  }
  constexpr float kLow = engine::StickResponse::kMinSensitivity;
  constexpr float kHigh = engine::StickResponse::kMaxSensitivity;
  std::string problem;
  // Keeps the first problem only. Later fields are still read into `s` after a failure, so on a
  // problem `s` may be partly filled and must be thrown away.
  const auto check = [&problem](std::string found) {
    if (problem.empty()) problem = std::move(found);
  };
  for (const auto& [name, value] : document.items()) {
    // A new setting needs its name here as well as a read below and an entry in toJson();
    // otherwise a file that holds it is refused as having an unknown setting.
    static constexpr std::array kKnown{"version",          "volume",         "leftSensitivity",
                                       "rightSensitivity", "invertVertical", "boomStick",
                                       "textSize",         "palette",        "keys"};
    if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end())
      check("has \"" + name + "\", which is not a setting");
  }
  check(field(document, "volume", [&](const Json& v) { return number(v, 0, 1, s.volume); }));
  check(field(document, "leftSensitivity",
              [&](const Json& v) { return number(v, kLow, kHigh, s.leftSensitivity); }));
  check(field(document, "rightSensitivity",
              [&](const Json& v) { return number(v, kLow, kHigh, s.rightSensitivity); }));
  check(
      field(document, "invertVertical", [&](const Json& v) { return flag(v, s.invertVertical); }));
  check(field(document, "boomStick",
              [&](const Json& v) { return named(v, kPatternNames, s.stickPattern); }));
  check(field(document, "textSize", [&](const Json& v) { return textSize(v, s.textSize); }));
  check(field(document, "palette",
              [&](const Json& v) { return named(v, kPaletteNames, s.palette); }));
  check(field(document, "keys", [&](const Json& v) { return keys(v, s.keys); }));
  return problem;
}

}  // namespace

// Writes every field and every action's key, so the file names them all even at their defaults.
// Floats widen to double on the way: 0.7f prints as 0.699999988079071, and number() casts that
// back to the same float, so a saved value returns equal.
std::string Settings::toJson() const {
  Json keyTable = Json::object();
  for (std::size_t i = 0; i < KeyBindings::kActionCount; ++i)
    keyTable[std::string(KeyBindings::actions()[i].id)] = keys.key(i);
  const Json document = {
      {"version", kVersion},
      {"volume", volume},
      {"leftSensitivity", leftSensitivity},
      {"rightSensitivity", rightSensitivity},
      {"invertVertical", invertVertical},
      {"boomStick", kPatternNames[static_cast<int>(stickPattern)]},
      {"textSize", textSize},
      {"palette", kPaletteNames[static_cast<int>(palette)]},
      {"keys", keyTable},
  };
  return document.dump(2) + '\n';
}

std::string Settings::parse(const std::string& text, Settings& out) {
  // Through the depth limit of every outside JSON: messages quote wrong values, and quoting
  // a value nested 30,000 deep overflowed the stack.
  const engine::Result<nlohmann::json> parsed = engine::JsonFile::parse(text);
  if (!parsed) {
    const engine::Error& fault = parsed.errors().front();
    return fault.line == 0 ? "holds " + fault.message : "is not valid JSON at " + fault.text();
  }
  // Reads into fresh defaults, not into `out`: fields the file omits come out as defaults whatever
  // `out` held, and a failure halfway leaves `out` unchanged.
  Settings read;
  std::string problem = parseObject(*parsed, read);
  if (problem.empty()) out = std::move(read);
  return problem;
}

}  // namespace game
