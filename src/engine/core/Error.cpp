/*
 * Turns errors into one-line messages, with texts() and report() both formatting through
 * Error::text().
 */
#include "engine/core/Error.h"

#include <ostream>

namespace engine {

std::string Error::text() const {
  std::string out = file;
  const auto separate = [&out] {
    if (!out.empty()) out += ": ";
  };
  if (line != 0 && column != 0) {
    separate();
    out += "line " + std::to_string(line) + ", column " + std::to_string(column);
  } else if (line != 0) {
    out += ":" + std::to_string(line);
  }
  if (!pointer.empty()) {
    separate();
    out += pointer;
  }
  if (!objectPath.empty()) out += " (" + objectPath + ")";
  // Adds nothing while the text is still empty, so an error with no place is just its message.
  separate();
  out += message;
  return out;
}

void append(Errors& errors, const Errors& more) {
  errors.insert(errors.end(), more.begin(), more.end());
}

std::vector<std::string> texts(const Errors& errors) {
  std::vector<std::string> lines;
  lines.reserve(errors.size());
  for (const Error& error : errors)
    lines.push_back(error.text());
  return lines;
}

void report(std::ostream& out, const Errors& errors, std::string_view prefix) {
  for (const Error& error : errors)
    out << prefix << error.text() << '\n';
}

}  // namespace engine
