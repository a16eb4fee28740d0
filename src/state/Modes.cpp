/*
 * Forms a mode's progress key from its enumeration name and a fixed suffix.
 */
#include "state/Modes.h"

namespace game {

std::string playedLevelKey(Modes mode) {
  std::string key(engine::enumName(mode));
  key += "PlayedLevel";
  return key;
}

}  // namespace game
