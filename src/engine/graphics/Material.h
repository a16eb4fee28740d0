#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Colour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/PictureName.h"
#include "engine/core/RecordType.h"
#include "engine/core/Vector2.h"

namespace engine {

/// The main texture of a material, drawn procedurally: none (plain colour), or stripes
/// across the texture's U direction (a guide arrow strip, a road's markings).
enum class TextureKind { None, Stripes };

template <>
struct EnumNames<TextureKind> {
  static constexpr std::string_view typeName = "texture";
  static constexpr std::pair<std::string_view, TextureKind> values[] = {
      {"none", TextureKind::None},
      {"stripes", TextureKind::Stripes},
  };
};

/// How a renderer draws its mesh: the tint, the main texture and where it starts. Scripts
/// move the offset to scroll a texture (a belt, a flowing surface). A picture, when named,
/// is drawn under the stripes or the plain colour, tinted by `colour`, with the same tiling
/// and offset.
struct Material {
  /// Offset of the main texture in texture coordinates; wraps at whole numbers.
  Vector2 mainTextureOffset;
  /// Multiplies the texture's colour.
  Colour colour = Colour::white();
  TextureKind texture = TextureKind::None;
  /// How many times the texture repeats across the mesh, in U and V.
  Vector2 tiling{1.0f, 1.0f};
  /// The stripes' colour; the gaps between them show `colour`.
  Colour stripeColour = Colour::black();
  /// A tiling picture from textures/, or none; a window only draws it, and one that cannot
  /// be read leaves the plain colour.
  PictureName picture;
  /// How much of the sky the surface mirrors when seen at a glancing angle, with a sharp
  /// glint of the sun: 0 for a matte surface, about 1 for water.
  float reflection = 0.0f;

  bool operator==(const Material&) const = default;
  static const RecordType& recordType();
};

}  // namespace engine
