#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

/// The program's exit status and what it wrote to stderr.
struct Ran {
  int status = -1;
  std::string err;
};

/// Runs the game's program with `args`, in this test's environment without the variables
/// that name a display, a video driver or a runtime directory, plus `env`.
Ran runGame(const std::vector<std::string>& env, std::vector<std::string> args) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
        name != "XDG_RUNTIME_DIR" && name != "SDL_AUDIODRIVER" && name != "ASAN_OPTIONS")
      variables.emplace_back(variable);
  }
  variables.emplace_back("SDL_AUDIODRIVER=dummy");
  // Under AddressSanitizer: Mesa and libdbus leak a few kilobytes that cannot be symbolised
  // and would be written to the stderr this test reads; everything else is still checked.
  variables.emplace_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
  variables.insert(variables.end(), env.begin(), env.end());
  args.insert(args.begin(), CG_GAME_PROGRAM);
  const auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts)
      list.push_back(text.data());
    list.push_back(nullptr);
    return list;
  };
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(variables);

  std::array<int, 2> pipe{};
  Ran ran;
  if (::pipe(pipe.data()) != 0) return ran;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, CG_GAME_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::array<char, 4096> chunk{};
  for (ssize_t got; (got = ::read(pipe[0], chunk.data(), chunk.size())) > 0;)
    ran.err.append(chunk.data(), static_cast<std::size_t>(got));
  ::close(pipe[0]);
  int status = 0;
  if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    ran.status = WEXITSTATUS(status);
  return ran;
}

// Without a display the window is not drawn offscreen unasked, where nobody sees it; asked
// for, it is, and said. Neither says anything about a missing runtime directory.
TEST(WindowStartTest, WithoutADisplayTheWindowSaysSoInOneLine) {
  std::random_device seed;
  const auto data =
      std::filesystem::temp_directory_path() / ("cg-window-" + std::to_string(seed()));
  const std::string noDisplay =
      "construction-game: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
      "set); run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without one\n";
  struct Case {
    std::vector<std::string> env;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{}, 3, noDisplay},
      {{"DISPLAY=:65123"},
       3,
       "construction-game: no display to show the window on (DISPLAY=:65123 could not be "
       "opened); run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without one\n"},
      {{"SDL_VIDEODRIVER=offscreen"},
       0,
       "construction-game: no window is shown: drawing offscreen, as SDL_VIDEODRIVER asks\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.empty() ? "no display" : c.env.front());
    const Ran ran = runGame(c.env, {"--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.err, c.err);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
