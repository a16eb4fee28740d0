#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runner/Autopilot.h"
#include "runner/RunnerOptions.h"
#include "runner/Walkthrough.h"

namespace engine {
class Engine;
}

namespace runner {

class ConsentForm;
class HumanLimits;
class Timeline;

/// Plays levels from the main menu as a player would, each from its walkthrough, and says
/// how each went. The walkthroughs are files in the content's walkthroughs/ directory:
///
/// - menu.json: from the main menu to the level's start (consent, Play, the mode, the
///   level), with the placeholders {mode} ("bridge", "road"), {Mode} ("Bridge", "Road") and
///   {level} (the index from 0, as the level buttons' object names have it);
/// - MODE-LEVEL.json (bridge-0.json): the level itself, until the complete panel shows;
/// - home.json: from the level's end panel back to the main menu, between levels.
///
/// The levels are the menu's level buttons (LevelManager's lists). A level is won when the
/// game's complete panel shows and lost when its failure panel does. After a level that is
/// not won the later ones of its mode stay locked, which the tour finds out at their buttons.
class LevelTour {
 public:
  /// How a level went.
  enum class Outcome {
    Won,
    Lost,      // the failure panel showed (the time ran out)
    Stuck,     // a walkthrough step failed
    Locked,    // the menu would not let the player choose it
    Stopped,   // the run stopped while it was played
    Unplayed,  // the run stopped before it
  };

  /// What the tour needs of the runner.
  struct Runner {
    engine::Engine& engine;
    Timeline* timeline;
    ConsentForm* consent;
    /// The run's clock, in seconds.
    std::function<double()> clock;
    /// Runs one frame; false once the run must stop (its --seconds or --frames are up).
    std::function<bool()> frame;
    /// A person's limits on the autopilot (--human), or none.
    HumanLimits* human = nullptr;
  };

  LevelTour(Runner runner, std::filesystem::path walkthroughs, std::ostream& out,
            std::ostream& err);

  /// Plays `only`, or every level when it is empty, printing a line per level ("road 0
  /// (level 1 on screen) won 60.8 s game 0.19 s wall, margin 129.2 s of 190 s": the time left
  /// on the level's clock at its end, of its limit; with every level two last lines, the
  /// whole tour's game and wall time, "played 1069.0 s of game in 1.79 s wall: 597x real
  /// time", and "levels won: W/N"). Returns the exit status: 0 when every level was won, 1
  /// when one was not, 2 when the menu or a walkthrough is faulty. The same as start() and
  /// then step() until it returns false.
  int run(const std::optional<LevelChoice>& only);

  /// Reads the walkthroughs of the levels to play; false, having said what is wrong, when the
  /// tour cannot start (status() is then 2). Every file is read before anything is played, so
  /// a fault costs no play time.
  bool start(const std::optional<LevelChoice>& only);
  /// Does what the tour does before the next frame and runs that frame; false once the tour
  /// is over (its last lines written), without running one. A browser calls it once an
  /// animation frame.
  bool step();
  /// The exit status, as run() returns it, once step() has returned false.
  int status() const { return status_; }

  /// The menu walkthrough for `level`, or the errors of what is wrong with it.
  static engine::Result<Walkthrough> menuWalkthrough(const std::filesystem::path& walkthroughs,
                                                     const LevelChoice& level);

  static std::string_view outcomeName(Outcome outcome);

 private:
  struct Attempt {
    LevelChoice level;
    Walkthrough menu;
    Walkthrough play;
  };
  /// How an attempt went, in numbers.
  struct Result {
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// The level's clock at the end, and its limit; none when the level did not start.
    std::optional<double> timeLeft;
    double limit = 0;
  };

  /// Where the tour stands. Each phase's handler does what comes before a frame and either
  /// runs that frame (returning true) or moves on to the next phase.
  enum class Phase { NextLevel, Menu, Starting, Playing, Home, Over };
  /// What a walkthrough followed to its end came to.
  enum class Follow { FrameRan, Finished, Failed };

  /// The levels to play, or nothing after saying why there are none.
  std::optional<std::vector<LevelChoice>> levels(const std::optional<LevelChoice>& only);
  bool nextLevel();
  bool menu();
  /// Waits for the level's screens, which register as the game scene wakes.
  bool starting();
  /// Plays the level's walkthrough until one of the level's end panels shows.
  bool playing();
  bool home();
  /// Acts on `pilot_` for the next frame and runs it, or says how the walkthrough ended (said
  /// on err when it failed, or the run stopped).
  Follow follow();
  /// Runs a frame (true); notes when the run must stop.
  bool runFrame();
  /// Ends the current level with `outcome`: its line, then home.json back to the menu.
  void endLevel(Outcome outcome);
  /// The numbers of the level being played, as they stand now.
  void measure();
  void afterHome();
  void endTour();

  Runner runner_;
  std::filesystem::path walkthroughs_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<LevelChoice> only_;
  std::vector<Attempt> attempts_;
  std::optional<Walkthrough> home_;
  Phase phase_ = Phase::Over;
  std::size_t next_ = 0;  // the attempt being played
  std::optional<Autopilot> pilot_;
  Result result_;
  Outcome outcome_ = Outcome::Unplayed;
  double startedAt_ = 0;  // the level's start on the run's clock
  std::chrono::steady_clock::time_point wallStart_;
  std::optional<double> idleSince_;  // when the level's walkthrough ended without a panel
  bool pilotFailed_ = false;
  double tourStartedAt_ = 0;
  std::chrono::steady_clock::time_point tourWallStart_;
  int won_ = 0;
  int status_ = 2;
  bool lostTheWay_ = false;   // stuck somewhere no walkthrough leads back from
  bool stopped_ = false;      // the run's frames are used up
  bool frameFailed_ = false;  // the last frame run found them used up
  bool atEndPanel_ = false;   // the last attempt ended on the complete or failure panel
};

}  // namespace runner
