/*
 * Defines the values shared between scenes; the reset repeats the initialisers, so change both
 * together.
 */
#include "state/CommonInfos.h"

namespace game {

Modes CommonInfos::curruntMode = Modes::bridgeMode;
int CommonInfos::currentLevel = 0;
bool CommonInfos::firsttimeMusic = true;

void CommonInfos::restoreInitialValues() {
  curruntMode = Modes::bridgeMode;
  currentLevel = 0;
  firsttimeMusic = true;
}

}  // namespace game
