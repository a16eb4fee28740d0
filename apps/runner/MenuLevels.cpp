/*
 * Turns the level buttons of the loaded LevelManager into level counts, level choices and saved
 * progress. of() copies just the sizes of the button lists, so count(), all() and problemWith()
 * need no scene afterwards, while locked() finds the manager again at each call to see the button
 * as it stands now. unlockAll() combines the two: the counts come from the copy, the saved
 * progress from the engine's preferences.
 */
#include "runner/MenuLevels.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "frontend/LevelManager.h"
#include "state/Modes.h"

namespace runner {

namespace {

using Buttons = std::vector<engine::Ref<engine::SceneObject>>;

const game::LevelManager* findLevelManager(const engine::Engine& engine) {
  for (const auto& object : engine.objects()) {
    if (const auto* levels = object->getComponent<game::LevelManager>()) return levels;
  }
  return nullptr;
}

const Buttons& buttonsOf(const game::LevelManager& levels, std::string_view mode) {
  return mode == "bridge" ? levels.bridgeConstructinModeLevelButton
                          : levels.roadConstructinModeLevelButton;
}

// Text other than "bridge" counts as road, here and in buttonsOf(), so the mode has to be checked
// before it gets here, as setPlay() does for --play.
std::size_t modeIndex(std::string_view mode) {
  return mode == "bridge" ? 0 : 1;
}

}  // namespace

std::optional<MenuLevels> MenuLevels::of(const engine::Engine& engine) {
  const game::LevelManager* manager = findLevelManager(engine);
  if (!manager) return std::nullopt;
  MenuLevels levels;
  for (std::string_view mode : kModes)
    levels.counts_[modeIndex(mode)] = static_cast<int>(buttonsOf(*manager, mode).size());
  return levels;
}

int MenuLevels::count(std::string_view mode) const {
  return counts_[modeIndex(mode)];
}

std::vector<LevelChoice> MenuLevels::all() const {
  std::vector<LevelChoice> levels;
  for (std::string_view mode : kModes) {
    for (int level = 0; level < count(mode); ++level)
      levels.push_back({std::string(mode), level});
  }
  return levels;
}

std::optional<std::string> MenuLevels::problemWith(const LevelChoice& level) const {
  const int levels = count(level.mode);
  if (level.level < levels) return std::nullopt;
  return "--play: the menu has " + std::to_string(levels) + " " + level.mode + " levels, 0 to " +
         std::to_string(levels - 1) + " (1 to " + std::to_string(levels) +
         " on screen); there is no level " + std::to_string(level.level);
}

void MenuLevels::unlockAll(engine::Engine& engine) const {
  for (std::string_view mode : kModes) {
    // The saved value is the highest unlocked level index.
    const std::string key =
        game::playedLevelKey(mode == "bridge" ? game::Modes::bridgeMode : game::Modes::RoadMode);
    // Indexes start at 0, so with 3 levels the last is 2: a saved 1 is raised to 2, and a saved 2
    // or more is left alone.
    const int last = count(mode) - 1;
    if (engine::Preferences::of(engine).getInt(key) < last)
      engine::Preferences::of(engine).setInt(key, last);
  }
}

bool MenuLevels::locked(const engine::Engine& engine, const LevelChoice& level) {
  const game::LevelManager* manager = findLevelManager(engine);
  if (!manager) return false;
  const Buttons& buttons = buttonsOf(*manager, level.mode);
  if (level.level >= static_cast<int>(buttons.size())) return false;
  const engine::SceneObject* object = buttons[static_cast<std::size_t>(level.level)].get();
  const auto* button = object ? object->getComponent<engine::Button>() : nullptr;
  // Locked means a button was found and takes no clicks; a missing manager, object or Button
  // component, or an index past the list, gives false.
  return button && !button->interactable();
}

}  // namespace runner
