/*
 * Gives the registry the component type of each script in the screens library; a new screen script
 * needs its own include and add here, next to the static description that its componentType()
 * builds on the first call.
 */
#include "screens/ScreensComponents.h"

#include "screens/LevelComplete.h"
#include "screens/LevelTimes.h"
#include "screens/ScreenFade.h"
#include "screens/SettingsPanel.h"
#include "screens/TaskHint.h"
#include "screens/Tasktrigger.h"
#include "screens/Timer.h"
#include "screens/UIManager.h"

namespace game {

void registerScreensComponents(engine::ComponentRegistry& registry) {
  registry.add(UIManager::componentType());
  registry.add(Timer::componentType());
  registry.add(LevelTimes::componentType());
  registry.add(ScreenFade::componentType());
  registry.add(LevelComplete::componentType());
  registry.add(Tasktrigger::componentType());
  registry.add(SettingsPanel::componentType());
  registry.add(TaskHint::componentType());
}

}  // namespace game
