/*
 * Turns an argument kind into the words error messages use, with "?" for a value outside the enum.
 */
#include "engine/core/Argument.h"

namespace engine {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Text:
      return "text";
  }
  return "?";
}

}  // namespace engine
