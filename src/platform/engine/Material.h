#pragma once

#include "platform/engine/Colour.h"
#include "platform/engine/RecordType.h"
#include "platform/engine/Vector2.h"

namespace engine {

/// How a renderer draws its mesh: the tint and where the main texture starts. Scripts move
/// the offset to scroll a texture (a belt, a flowing surface).
struct Material {
  /// Offset of the main texture in texture coordinates; wraps at whole numbers.
  Vector2 mainTextureOffset;
  /// Multiplies the texture's colour.
  Colour colour = Colour::white();

  bool operator==(const Material&) const = default;
  static const RecordType& recordType();
};

}  // namespace engine
