#include "desktop/SdlVideo.h"

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace desktop {

namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

/// Starts SDL's video. Where no display answers, SDL looks for a Wayland one, and without
/// XDG_RUNTIME_DIR libwayland prints an "error:" line of its own to stderr, though nothing
/// is wrong with the game. No Wayland display can be found without that directory anyway,
/// so an empty private one stands in while SDL looks, and goes again.
bool startVideo() {
  if (!environment("XDG_RUNTIME_DIR").empty()) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::string standIn =
      (std::filesystem::temp_directory_path() / "construction-game-runtime-XXXXXX").string();
  const bool made = ::mkdtemp(standIn.data()) != nullptr;  // mode 0700, as the rules want
  if (made) ::setenv("XDG_RUNTIME_DIR", standIn.c_str(), 1);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (made) {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::rmdir(standIn.c_str());
  }
  return started;
}

/// Why SDL found no display, from the variables that name one.
std::string whyNoDisplay() {
  const std::string_view x11 = environment("DISPLAY");
  const std::string_view wayland = environment("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
  std::string named;
  if (!x11.empty()) named = "DISPLAY=" + std::string(x11);
  if (!wayland.empty())
    named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + std::string(wayland));
  return named + " could not be opened";
}

}  // namespace

std::variant<std::unique_ptr<SdlVideo>, SdlVideo::Failure> SdlVideo::start(std::ostream& err) {
  if (!startVideo()) {
    return Failure{std::string("cannot start SDL's video (") + SDL_GetError() +
                       "); run with --headless, or without a display with "
                       "SDL_VIDEODRIVER=offscreen",
                   false};
  }
  std::unique_ptr<SdlVideo> video(new SdlVideo());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::string_view(driver ? driver : "") != "offscreen") return video;
  if (environment("SDL_VIDEODRIVER").find("offscreen") == std::string_view::npos) {
    return Failure{"no display to show the window on (" + whyNoDisplay() +
                       "); run with --headless, or set SDL_VIDEODRIVER=offscreen to draw "
                       "without one",
                   true};
  }
  err << "construction-game: no window is shown: drawing offscreen, as SDL_VIDEODRIVER asks\n";
  return video;
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace desktop
