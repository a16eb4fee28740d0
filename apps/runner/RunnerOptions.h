#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace runner {

/// A level as --play names it: its mode, "bridge" or "road", and its index from 0 (the
/// number the screen shows, from 1, less one).
struct LevelChoice {
  std::string mode;
  int level = 0;

  /// The level with the number the screen shows: "bridge 0 (level 1 on screen)".
  std::string describe() const;

  bool operator==(const LevelChoice&) const = default;
};

/// A window's size in pixels, as --windowed WxH gives it.
struct WindowSize {
  int width = 1280;
  int height = 720;

  bool operator==(const WindowSize&) const = default;
};

/// The runner's command line. Empty texts and paths mean "not given".
struct RunnerOptions {
  /// Run without a window.
  bool headless = false;
  /// The window's size; not given opens the default size.
  std::optional<WindowSize> windowed;
  /// Fill the screen instead.
  bool fullscreen = false;
  /// Write the last frame drawn to this PNG file at the end of the run.
  std::filesystem::path screenshot;
  /// A picture of the first frame after a timeline event (`--shot EVENT=FILE`).
  struct Shot {
    std::string event;  // as --until takes it
    std::filesystem::path file;
    bool operator==(const Shot&) const = default;
  };
  std::vector<Shot> shots;
  /// Print the mean, 99th-percentile and slowest frame time at the end of the run.
  bool frameStats = false;
  /// Draw the 3-D scene alone, without the HUD, the hint marker and the overlays.
  bool noHud = false;
  /// Print where the on-screen controls are, what the held joysticks read and where the
  /// worked machine's tool and the driven vehicle are, each time one changes (for tests
  /// that touch the controls from outside, as a browser test does).
  bool reportControls = false;
  /// Pace frames to the wall clock instead of running them back to back.
  bool realtime = false;
  /// Game seconds per frame, kMinFrameTime to kMaxFrameTime.
  double frameTime = 1.0 / 60.0;
  static constexpr double kMinFrameTime = 1e-4;
  static constexpr double kMaxFrameTime = 1;
  /// Content directory; empty lets the runner find it.
  std::filesystem::path content;
  /// Directory for preferences and logs; empty uses the user's data directory.
  std::filesystem::path dataDir;
  /// Scene to start in; empty starts at build index 0.
  std::string scene;
  /// Game seconds to run; at most one of seconds and frames is set, and with neither the
  /// run goes on until `until` is reached, or for ever.
  std::optional<double> seconds;
  /// Frames to run.
  std::optional<std::uint64_t> frames;
  /// Event to stop at, `kind` or `kind:subject`, as Timeline::setUntil() takes it.
  std::string until;
  /// Input script to play.
  std::filesystem::path input;
  /// Where the timeline goes: a file, or "-" for stdout.
  std::string timeline;
  /// Object paths whose activation events the timeline keeps; empty keeps all.
  std::vector<std::string> timelineFilters;
  /// The simulated ad network's settings (a JSON file); empty keeps its defaults.
  std::filesystem::path adNetwork;
  /// How the simulated consent service goes: "consent" or "refuse" answers the form when it
  /// is shown, "refresh-error" and "form-error" make that step fail.
  std::string consent = "consent";
  /// Start at "MainMenu" and go through the menu to this level, as a player would.
  std::optional<LevelChoice> play;
  /// Play the level (or every level) from its walkthrough and stop at its end.
  bool autoplay = false;
  /// Play every level of both modes in order in one run, each victory unlocking the next.
  bool allLevels = false;
  /// With --autoplay: play under a person's limits (HumanLimits), drawn from `seed` (1 when
  /// not given).
  bool human = false;
  std::optional<std::uint32_t> seed;
  /// Write the player's inputs to this file as an input script.
  std::filesystem::path record;
  /// Before the first frame, save the progress that opens every level of the menu.
  bool unlockAll = false;
  /// What the command line asks for: a run, or only the help text or the version.
  enum class Request { Run, Help, Version };
  Request request = Request::Run;

  /// Field by field, for tests.
  bool operator==(const RunnerOptions&) const = default;

  /// Reads `args` (without the program name). Takes `--option value` and `--option=value`;
  /// a value that starts with "--" is taken for the next option, so such a value must be
  /// written with '='. The first problem found comes back as the error, naming the option at
  /// fault; `--help` or `-h` ends the reading with `request` Help, `--version` with Version,
  /// unless a problem comes before it.
  static engine::Result<RunnerOptions> parse(std::span<const std::string_view> args);

  /// Usage and every option, one per line, for `--help`.
  static std::string helpText();
};

}  // namespace runner
