/*
 * Describes a level record to the engine by member name and type, so that scene data can fill it
 * in. The description is built on the first call and shared by later ones.
 */
#include "state/LevelInfos.h"

namespace game {

const engine::RecordType& LevelInfos::recordType() {
  static const engine::RecordType type = engine::RecordType::define<LevelInfos>("LevelInfos")
                                             .field("Level", &LevelInfos::Level)
                                             .field("player", &LevelInfos::player)
                                             .field("timeInSeconds", &LevelInfos::timeInSeconds)
                                             .done();
  return type;
}

}  // namespace game
