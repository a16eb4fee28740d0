/*
 * Resolves key names to SDL scancodes, from default-constructed bindings at first and from the
 * settings after that.
 */
#include "desktop/DesktopKeys.h"

#include <string>

#include "state/GameSettings.h"

namespace desktop {

DesktopKeys::DesktopKeys() {
  resolve(game::KeyBindings());
}

void DesktopKeys::follow(const game::GameSettings& settings) {
  // revision_ starts empty, which equals no number, so the first call resolves.
  if (revision_ == settings.revision()) return;
  revision_ = settings.revision();
  resolve(settings.values().keys);
}

void DesktopKeys::resolve(const game::KeyBindings& bindings) {
  for (std::size_t i = 0; i < codes_.size(); ++i)
    codes_[i] = SDL_GetScancodeFromName(bindings.key(i).c_str());
}

}  // namespace desktop
