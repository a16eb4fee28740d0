#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/DecimalText.h"
#include "runner/ParseErrors.h"

namespace runner {

/// Reads the keys of one JSON object of a hand-written file, reporting every fault to a
/// ParseErrors, and remembers which keys were read so that the rest can be reported as
/// unknown. Each error is placed at `where` (the file, and its line for a script of one
/// object a line: "moves.jsonl:3: ..."); given a JSON pointer to the object ("/steps/2"),
/// an error about a key is placed at the key's pointer ("walk.json: /steps/2/speed: ...").
class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, engine::Error where, ParseErrors& errors,
             std::optional<std::string> pointer = std::nullopt);

  /// A number in min..max; nothing (reported) when it is missing, not a number or outside.
  std::optional<double> number(std::string_view key, double min, double max);
  /// As number(), but `fallback` when the key is absent.
  std::optional<double> optionalNumber(std::string_view key, double min, double max,
                                       double fallback);
  /// A non-empty string.
  std::optional<std::string> text(std::string_view key);
  /// A non-empty object path without empty parts, such as "Canvas/Play".
  std::optional<std::string> path(std::string_view key);
  /// One path, or a non-empty array of them.
  std::optional<std::vector<std::string>> paths(std::string_view key);
  /// False when absent.
  std::optional<bool> optionalFlag(std::string_view key);
  /// The value at `key`, read but unchecked; null when absent (not reported).
  const nlohmann::json* optional(std::string_view key);

  /// Reports every key of the object that nothing has read.
  void rejectUnknownKeys(std::string_view what);

  /// Reports a fault of the whole object.
  void fail(std::string message);
  /// Reports a fault of one key.
  void failAt(std::string_view key, std::string message);

  /// The JSON pointer of `key` in this object ("/steps/2/speed"); empty without a pointer.
  std::string pointerTo(std::string_view key) const;

 private:
  /// Reports `message` placed at `pointer` (none when empty).
  void failAtPointer(std::string pointer, std::string message);
  const nlohmann::json* find(std::string_view key);
  std::nullopt_t wrongType(std::string_view key, const nlohmann::json& value,
                           std::string_view expected);
  std::optional<std::string> checkedPath(std::string_view key, const nlohmann::json& value);

  const nlohmann::json& object_;
  engine::Error where_;
  ParseErrors& errors_;
  std::optional<std::string> pointer_;
  std::vector<std::string_view> read_;
};

/// "a string", "an array", "null" and so on, for messages about a value's type.
std::string jsonTypeName(const nlohmann::json& value);

/// The words joined by ", ".
std::string joined(std::span<const std::string_view> words);

/// The shortest text that reads back as `value`.
template <typename Number>
std::string formatNumber(Number value) {
#if defined(__cpp_lib_to_chars)
  constexpr bool kToChars = true;
#else
  constexpr bool kToChars = std::is_integral_v<Number>;
#endif
  if constexpr (kToChars) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
  } else {
    return shortestText(value);
  }
}

}  // namespace runner
