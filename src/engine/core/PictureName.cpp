/*
 * Interns picture names so that equal ones share a pointer, and builds their file paths.
 */
#include "engine/core/PictureName.h"

#include "engine/core/Field.h"

namespace engine {

PictureName::PictureName(std::string_view name)
    : text_(name.empty() ? nullptr : internName(name)) {}

std::string PictureName::file() const {
  // Without a name this gives "textures/.png", so test empty() first.
  return "textures/" + std::string(text()) + ".png";
}

}  // namespace engine
