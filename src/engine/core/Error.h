#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One fault found in something read from outside the program (a content file, a script,
/// the command line), with the place it was found at. Every reader reports through it and
/// every error is printed by text(), so a fault reads the same wherever it comes from.
struct Error {
  /// The file as the reader names it; empty for input that is not a file (the command line).
  std::string file{};
  /// The JSON pointer of the value at fault ("/objects/3/components/0"); empty when the
  /// place is a line, or when there is none.
  std::string pointer{};
  /// The line counting from 1, and the column when the fault is inside the line; 0 for none.
  std::size_t line = 0;
  std::size_t column = 0;
  /// Where in the data's own tree the fault is ("Canvas/Play", "build list"); empty for none.
  std::string objectPath{};
  std::string message{};

  /// `FILE: /pointer (object path): message`, `FILE:LINE: message` or
  /// `FILE: line L, column C: message`, each part left out when it is not known.
  std::string text() const;

  /// An error with no place: `message` says all there is.
  static Error unplaced(std::string message) { return Error{.message = std::move(message)}; }

  bool operator==(const Error&) const = default;
};

using Errors = std::vector<Error>;

/// Adds `more` at the end of `errors`.
void append(Errors& errors, const Errors& more);

/// Each error's text(), in order.
std::vector<std::string> texts(const Errors& errors);

/// Writes each error's text() on a line of its own, after `prefix` ("--ad-network: ").
void report(std::ostream& out, const Errors& errors, std::string_view prefix = {});

}  // namespace engine
