#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runner {

/// The shortest text that reads back as `value`, written as std::to_chars writes it: the
/// fewest significant digits that round-trip, in fixed or scientific notation, whichever
/// is shorter (fixed on a tie). For standard libraries that lack to_chars for floating point.
std::string shortestText(double value);
std::string shortestText(float value);

/// The number `text` is, read as std::from_chars reads it: the whole text, no leading
/// blanks, '+' or hexadecimal; empty when it is not one or out of range.
std::optional<double> parseDouble(std::string_view text);

}  // namespace runner
