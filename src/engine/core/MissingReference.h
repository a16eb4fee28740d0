#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when a script uses a reference whose target was never set or has been destroyed.
/// The frame loop catches it at the callback or routine-step boundary, logs it with the
/// holder's name and goes on.
class MissingReference : public std::runtime_error {
 public:
  /// `field` names the holder's field when known (may be null).
  MissingReference(const char* field, const char* targetType)
      : std::runtime_error(describe(field, targetType)) {}

 private:
  static std::string describe(const char* field, const char* targetType) {
    std::string text = "MissingReference: ";
    text += field ? std::string("field '") + field + "'" : std::string("a reference");
    text += " (";
    text += targetType;
    text += ") is not set or its target was destroyed; set it in the scene data";
    return text;
  }
};

}  // namespace engine
