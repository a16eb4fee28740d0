/*
 * Describes a material to the record type system, pairing each data member with a name.
 */
#include "engine/graphics/Material.h"

namespace engine {

const RecordType& Material::recordType() {
  // A record rather than a component, so it names no base type. Built on the first call, and the
  // reference returned stays valid afterwards.
  static const RecordType type = RecordType::define<Material>("Material")
                                     .field("mainTextureOffset", &Material::mainTextureOffset)
                                     .field("colour", &Material::colour)
                                     .field("texture", &Material::texture)
                                     .field("tiling", &Material::tiling)
                                     .field("stripeColour", &Material::stripeColour)
                                     .field("picture", &Material::picture)
                                     .field("reflection", &Material::reflection)
                                     .done();
  return type;
}

}  // namespace engine
