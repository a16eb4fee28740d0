/*
 * Turns a won level's finishing time into the two lines of the complete panel and keeps the best
 * time. onEnable takes the time from UIManager, compares it in whole tenths with the preference
 * stored for the mode and level, saves it when it is the first or a lower one, and sets both
 * labels through clock. UIManager must have set isWon and the completion time before this object
 * is shown.
 */
#include "screens/LevelTimes.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/Preferences.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

const engine::ComponentType& LevelTimes::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<LevelTimes>("LevelTimes")
                                                .base(engine::Script::componentType())
                                                .field("timeText", &LevelTimes::timeText)
                                                .field("bestText", &LevelTimes::bestText)
                                                .done();
  return type;
}

// The enum name is part of the saved key, so renaming a mode leaves its earlier best times unread.
std::string LevelTimes::bestTimeKey(Modes mode, int level) {
  std::string key(engine::enumName(mode));
  key += "BestTime";
  key += std::to_string(level);
  return key;
}

std::string LevelTimes::clock(int tenths) {
  char text[32];
  // 834 tenths give 834 / 600 = 1, 83 % 60 = 23 and 834 % 10 = 4, shown as 01:23.4.
  std::snprintf(text, sizeof text, "%02d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

void LevelTimes::onEnable() {
  const UIManager* screens = UIManager::instance.get();
  if (!screens || !screens->isWon) return;
  const GameManager& game = *GameManager::instance;
  // Rounded up, so a shown time is never better than the one played.
  const int taken = static_cast<int>(std::ceil(screens->completedAt() * 10.0 - 1e-6));
  engine::Preferences& preferences = engine::Preferences::of(engine());
  const std::string key = bestTimeKey(game.selectedMode, game.selectedLevel);
  const bool first = !preferences.hasKey(key);
  // On a first win best equals taken, so beaten is false and first alone causes the save; a later
  // tie writes nothing.
  const int best = first ? taken : preferences.getInt(key);
  const bool beaten = taken < best;
  if (first || beaten) preferences.setInt(key, taken);
  timeText->setText("Time " + clock(taken));
  bestText->setText(first || beaten ? "Best " + clock(taken) + "  new best!"
                                    : "Best " + clock(best));
}

}  // namespace game
