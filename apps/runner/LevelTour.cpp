/*
 * Plays levels from the main menu one after another and prints a line for each. start() picks the
 * levels and loads all their walkthroughs up front; step() then drives a small state machine
 * through the menu, the start of the game scene, the play and the way home. An Autopilot follows
 * the walkthrough of the current phase while the Runner advances the game. The phases share next_,
 * result_ and the flags for a failed frame and a lost way, which decide whether later levels can
 * still be tried. run() is start() plus step() until the end, and gives the exit status.
 */
#include "runner/LevelTour.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "runner/Autopilot.h"
#include "runner/MenuLevels.h"
#include "screens/Timer.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace runner {

namespace {

// Game seconds a level may take to start after its button, and to end once its walkthrough
// is done or has failed (its time limit runs out well before).
constexpr double kStartLimit = 120;
constexpr double kEndLimit = 20 * 60;

// An empty reference counts as not shown.
bool shown(const engine::Ref<engine::SceneObject>& panel) {
  const engine::SceneObject* object = panel.get();
  return object && object->activeInHierarchy();
}

/// The time left on the shown level clock, if one is shown.
std::optional<double> timeLeft(const engine::Engine& engine) {
  for (const auto& object : engine.objects()) {
    const auto* timer = object->getComponent<game::Timer>();
    // The first active clock in object order is used, and one that has run below zero counts as 0.
    if (timer && object->activeInHierarchy()) return std::max(0.0f, timer->timeValue);
  }
  return std::nullopt;
}

/// The level's line: "road 0 (level 1 on screen) won 60.8 s game 0.19 s wall, margin 129.2 s
/// of 190 s".
std::string lineFor(const LevelChoice& level, std::string_view outcome, double game, double wall,
                    std::optional<double> left, double limit) {
  std::array<char, 200> line{};
  int length = std::snprintf(line.data(), line.size(), "%s %s %.1f s game %.2f s wall",
                             level.describe().c_str(), std::string(outcome).c_str(), game, wall);
  // snprintf returns the length the full text would need, even if it was cut. The margin is added
  // only if the first part fitted: after 60 characters it is written at offset 60 with 140 bytes
  // left. Past 200 the offset would lie outside the buffer.
  if (left && length > 0 && static_cast<std::size_t>(length) < line.size()) {
    std::snprintf(line.data() + length, line.size() - static_cast<std::size_t>(length),
                  ", margin %.1f s of %.0f s", *left, limit);
  }
  return line.data();
}

// Mode "road" with level 0 gives "road-0.json".
std::string fileFor(const LevelChoice& level) {
  return level.mode + "-" + std::to_string(level.level) + ".json";
}

/// Adds the errors of a failed load to `errors`; the walkthrough, if it loaded.
std::optional<Walkthrough> collect(engine::Result<Walkthrough> loaded, engine::Errors& errors) {
  // The errors go into the caller's list instead of ending the load, so start() can report the
  // faults of several files at once.
  if (loaded) return std::move(loaded).value();
  engine::append(errors, loaded.errors());
  return std::nullopt;
}

/// "played 1069.0 s of game in 1.79 s wall: 597x real time".
std::string realTimeLine(double gameSeconds, double wallSeconds) {
  // No measured wall time gives a factor of 0 instead of a division by zero.
  const double factor = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  std::array<char, 120> line{};
  std::snprintf(line.data(), line.size(), "played %.1f s of game in %.2f s wall: %.0fx real time",
                gameSeconds, wallSeconds, factor);
  return line.data();
}

}  // namespace

LevelTour::LevelTour(Runner runner, std::filesystem::path walkthroughs, std::ostream& out,
                     std::ostream& err)
    : runner_(std::move(runner)), walkthroughs_(std::move(walkthroughs)), out_(out), err_(err) {}

std::string_view LevelTour::outcomeName(Outcome outcome) {
  // There is no default case, so a compiler can warn when an Outcome has no word here.
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Stuck:
      return "stuck";
    case Outcome::Locked:
      return "locked";
    case Outcome::Stopped:
      return "stopped";
    case Outcome::Unplayed:
      return "unplayed";
  }
  return "?";
}

// One menu.json serves every level; the placeholders fill in the mode, the mode with a capital,
// and the level number.
engine::Result<Walkthrough> LevelTour::menuWalkthrough(const std::filesystem::path& walkthroughs,
                                                       const LevelChoice& level) {
  std::string mode = level.mode;
  // Shifts an ASCII letter to upper case: 'r' is 114, and 114 - 97 + 65 is 82, 'R'. The mode must
  // be non-empty and begin with a lower-case letter.
  mode.front() = static_cast<char>(mode.front() - 'a' + 'A');
  const std::array<Walkthrough::Placeholder, 3> placeholders = {{
      {"mode", level.mode},
      {"Mode", mode},
      {"level", std::to_string(level.level)},
  }};
  return Walkthrough::load(walkthroughs / "menu.json", placeholders);
}

// Reads the levels from the menu that is loaded in the engine, so the main menu must be there when
// start() is called. Without a choice it gives all of them; a chosen level is checked against the
// menu first.
std::optional<std::vector<LevelChoice>> LevelTour::levels(const std::optional<LevelChoice>& only) {
  const auto menu = MenuLevels::of(runner_.engine);
  if (!menu) {
    err_ << "MainMenu has no LevelManager, whose level buttons give the levels to play\n";
    return std::nullopt;
  }
  if (!only) return menu->all();
  if (auto problem = menu->problemWith(*only)) {
    err_ << *problem << '\n';
    return std::nullopt;
  }
  return std::vector<LevelChoice>{*only};
}

// Gives 0 when every level was won, 1 when some were not, and 2 when the tour could not start.
int LevelTour::run(const std::optional<LevelChoice>& only) {
  if (!start(only)) return status_;
  while (step()) {
  }
  return status_;
}

bool LevelTour::start(const std::optional<LevelChoice>& only) {
  // Set before anything can fail, so that each early return leaves status 2 and a step() with
  // nothing to do.
  status_ = 2;
  phase_ = Phase::Over;
  const auto chosen = levels(only);
  if (!chosen) return false;
  engine::Errors errors;
  attempts_.clear();
  for (const LevelChoice& level : *chosen) {
    // Both files are loaded even if the first has faults, so that one start names the faults of
    // both.
    auto menu = collect(menuWalkthrough(walkthroughs_, level), errors);
    auto play = collect(Walkthrough::load(walkthroughs_ / fileFor(level)), errors);
    if (menu && play) attempts_.push_back({level, std::move(*menu), std::move(*play)});
  }
  home_.reset();
  // Going home is only needed between levels, so a tour of a single level does without home.json.
  if (chosen->size() > 1) home_ = collect(Walkthrough::load(walkthroughs_ / "home.json"), errors);
  if (!errors.empty()) {
    // The menu file's faults would otherwise be said once for every level.
    std::unordered_set<std::string> said;
    for (const engine::Error& error : errors) {
      std::string line = error.text();
      if (said.insert(line).second) err_ << line << '\n';
    }
    return false;
  }
  only_ = only;
  // The tour's own clocks start after loading, which keeps file reading out of the real-time
  // factor.
  tourStartedAt_ = runner_.clock();
  tourWallStart_ = std::chrono::steady_clock::now();
  next_ = 0;
  won_ = 0;
  phase_ = Phase::NextLevel;
  return true;
}

// Runs at most one frame a call and returns false once the tour is over. Phases that end without a
// frame are passed through in the same call, so a handler that returns false must have moved the
// tour on, or this loop would not end.
bool LevelTour::step() {
  while (phase_ != Phase::Over) {
    bool ran = false;
    switch (phase_) {
      case Phase::NextLevel:
        ran = nextLevel();
        break;
      case Phase::Menu:
        ran = menu();
        break;
      case Phase::Starting:
        ran = starting();
        break;
      case Phase::Playing:
        ran = playing();
        break;
      case Phase::Home:
        ran = home();
        break;
      case Phase::Over:
        break;
    }
    if (ran) return true;
  }
  return false;
}

// Returns true even when the frame failed, so handlers can return it as "a frame was run". The
// failure is picked up on the next step: frameFailed_ is cleared once handled, while stopped_
// stays set and keeps later levels from being started.
bool LevelTour::runFrame() {
  if (!runner_.frame()) stopped_ = frameFailed_ = true;
  return true;
}

// Shared by the menu and home phases. The pilot is updated before the frame, so what it does takes
// effect in that frame.
LevelTour::Follow LevelTour::follow() {
  // A failed frame comes first, before the pilot is asked to act again. Callers see the same
  // Failed as for a failed walkthrough and tell the two apart by stopped_.
  if (std::exchange(frameFailed_, false)) return Follow::Failed;
  if (pilot_->update(runner_.clock()) == Autopilot::State::Running) {
    runFrame();
    return Follow::FrameRan;
  }
  if (pilot_->state() == Autopilot::State::Failed) err_ << pilot_->failure() << '\n';
  return pilot_->state() == Autopilot::State::Finished ? Follow::Finished : Follow::Failed;
}

bool LevelTour::nextLevel() {
  if (next_ == attempts_.size()) {
    endTour();
    return false;
  }
  // Levels that end before measure() is called must not show the numbers of the level before.
  result_ = {};
  // The levels that are left still get their line, as unplayed, so the output accounts for every
  // attempt.
  if (lostTheWay_ || stopped_) {
    endLevel(Outcome::Unplayed);
    return false;
  }
  atEndPanel_ = false;
  pilot_.emplace(runner_.engine, attempts_[next_].menu, runner_.consent, runner_.timeline,
                 runner_.human);
  phase_ = Phase::Menu;
  return false;
}

bool LevelTour::menu() {
  const Follow followed = follow();
  if (followed == Follow::FrameRan) return true;
  pilot_.reset();
  if (followed == Follow::Failed) {
    const LevelChoice& level = attempts_[next_].level;
    // stopped_ has to be asked first, because a failed frame also arrives here as Failed and says
    // nothing about the level. A walkthrough that failed on a locked level is expected; any other
    // failure is stuck.
    endLevel(stopped_                                    ? Outcome::Unplayed
             : MenuLevels::locked(runner_.engine, level) ? Outcome::Locked
                                                         : Outcome::Stuck);
    return false;
  }
  // The level's time runs from the end of the menu walkthrough, so it includes the start of the
  // game scene but not the menu.
  startedAt_ = runner_.clock();
  wallStart_ = std::chrono::steady_clock::now();
  phase_ = Phase::Starting;
  return false;
}

// Takes the appearance of the UIManager as the sign that the game scene is up, and runs frames
// until then, for at most kStartLimit game seconds.
bool LevelTour::starting() {
  if (!game::UIManager::instance && runner_.clock() - startedAt_ <= kStartLimit && !stopped_)
    return runFrame();
  // The failure is dealt with below through stopped_, so the one-time flag is used up here.
  frameFailed_ = false;
  Outcome outcome = Outcome::Stuck;
  // Asked before the UIManager, so a frame that failed while the scene came up still ends the
  // level as stopped.
  if (stopped_) {
    outcome = Outcome::Stopped;
  } else if (!game::UIManager::instance) {
    err_ << attempts_[next_].level.describe() << ": the game scene did not start within "
         << kStartLimit << " s of choosing the level\n";
  } else {
    pilot_.emplace(runner_.engine, attempts_[next_].play, runner_.consent, runner_.timeline,
                   runner_.human);
    idleSince_.reset();
    pilotFailed_ = false;
    phase_ = Phase::Playing;
    return false;
  }
  measure();
  endLevel(outcome);
  return false;
}

bool LevelTour::playing() {
  // The numbers must be taken before endLevel(), which prints them and may set off for the menu.
  const auto ended = [this](Outcome outcome) {
    pilot_.reset();
    measure();
    endLevel(outcome);
    return false;
  };
  if (std::exchange(frameFailed_, false)) return ended(Outcome::Stopped);
  const game::UIManager* screens = game::UIManager::instance.get();
  const bool won = screens && shown(screens->completePanel);
  // The end panels are looked at before the pilot acts, so a finished level gets no further input.
  const bool lost = screens && shown(screens->levelFaild);
  if (won || lost) {
    atEndPanel_ = true;
    if (won) return ended(Outcome::Won);
    // A win counts even if the walkthrough had failed. A loss after such a failure is stuck,
    // because it says more about the walkthrough than about the level.
    return ended(pilotFailed_ ? Outcome::Stuck : Outcome::Lost);
  }
  // update() is called on every frame, but idleSince_ lets only the first stop be recorded, so the
  // failure is printed once and the waiting time is not restarted.
  if (pilot_->update(runner_.clock()) != Autopilot::State::Running && !idleSince_) {
    idleSince_ = runner_.clock();
    pilotFailed_ = pilot_->state() == Autopilot::State::Failed;
    if (pilotFailed_) err_ << pilot_->failure() << '\n';
  }
  // A walkthrough may end before the level does, so frames go on without it. If it ends at 300 s,
  // the level may run until 1500 s before it counts as stuck.
  if (idleSince_ && runner_.clock() - *idleSince_ > kEndLimit) {
    err_ << attempts_[next_].play.fileName()
         << ": neither the complete nor the failure panel showed " << kEndLimit
         << " s after the walkthrough " << (pilotFailed_ ? "failed" : "ended") << '\n';
    return ended(Outcome::Stuck);
  }
  return runFrame();
}

// Reads the clock and the level record from the running game, so it has to be called before
// leaving the level. Without a selected record the limit keeps its value.
void LevelTour::measure() {
  result_.gameSeconds = runner_.clock() - startedAt_;
  result_.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  result_.timeLeft = timeLeft(runner_.engine);
  const game::GameManager* game = game::GameManager::instance.get();
  const game::LevelInfos* record = game ? game->selectedRecord() : nullptr;
  if (record) result_.limit = record->timeInSeconds;
}

// Prints the result and chooses what follows. The outcome is kept in outcome_ because afterHome()
// needs it, possibly many frames later.
void LevelTour::endLevel(Outcome outcome) {
  outcome_ = outcome;
  if (outcome == Outcome::Won) ++won_;
  out_ << lineFor(attempts_[next_].level, outcomeName(outcome), result_.gameSeconds,
                  result_.wallSeconds, result_.timeLeft, result_.limit)
       << std::endl;
  // From an end panel home.json leads back to the menu; a locked level leaves the player
  // in the menu already.
  if (home_ && next_ + 1 < attempts_.size() && atEndPanel_) {
    pilot_.emplace(runner_.engine, *home_, runner_.consent, runner_.timeline, runner_.human);
    phase_ = Phase::Home;
    return;
  }
  afterHome();
}

bool LevelTour::home() {
  const Follow followed = follow();
  if (followed == Follow::FrameRan) return true;
  pilot_.reset();
  // Without a way back to the menu the next level cannot be chosen, so the rest of the tour is
  // given up.
  if (followed == Follow::Failed) lostTheWay_ = true;
  afterHome();
  return false;
}

// The one place that moves on to the next level, reached with or without the walk home.
void LevelTour::afterHome() {
  // Stuck away from an end panel means the game is at an unknown point that home.json does not
  // start from. Stuck at a panel is recoverable.
  if (outcome_ == Outcome::Stuck && !atEndPanel_) lostTheWay_ = true;
  ++next_;
  phase_ = Phase::NextLevel;
}

void LevelTour::endTour() {
  // A tour of one chosen level has its own line and needs no totals.
  if (!only_) {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - tourWallStart_;
    out_ << realTimeLine(runner_.clock() - tourStartedAt_, wall.count()) << std::endl;
    out_ << "levels won: " << won_ << "/" << attempts_.size() << std::endl;
  }
  // Any outcome other than won counts against the tour: 3 wins in 4 attempts give status 1.
  status_ = won_ == static_cast<int>(attempts_.size()) ? 0 : 1;
  phase_ = Phase::Over;
}

}  // namespace runner
