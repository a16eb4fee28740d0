// The game's program: `construction-game [--headless] [options]` (see --help).
#include <iostream>
#include <string_view>
#include <vector>

#include "common/GameComponents.h"
#include "desktop/DesktopGame.h"
#include "runner/CommandLine.h"

int main(int argc, char** argv) {
  // Skips the program name; the views point into argv, which stays alive for the whole of main, so
  // no text is copied.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return runner::runCommandLine(args, game::registerGameComponents, std::cout, std::cerr,
                                desktop::DesktopGame::run);
}
