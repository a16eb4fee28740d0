/*
 * Describes Wheel to the record system by pairing each field's name with its member; the
 * description is built once, on the first call, and shared by later ones.
 */
#include "engine/vehicle/Wheel.h"

namespace engine {

const RecordType& Wheel::recordType() {
  static const RecordType type = RecordType::define<Wheel>("Wheel")
                                     .field("localPosition", &Wheel::localPosition)
                                     .field("radius", &Wheel::radius)
                                     .field("steered", &Wheel::steered)
                                     .field("driven", &Wheel::driven)
                                     .done();
  return type;
}

}  // namespace engine
