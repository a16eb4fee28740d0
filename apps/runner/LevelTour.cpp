#include "runner/LevelTour.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <unordered_set>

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

bool shown(const engine::Ref<engine::SceneObject>& panel) {
  const engine::SceneObject* object = panel.get();
  return object && object->activeInHierarchy();
}

/// The time left on the shown level clock, if one is shown.
std::optional<double> timeLeft(const engine::Engine& engine) {
  for (const auto& object : engine.objects()) {
    const auto* timer = object->getComponent<game::Timer>();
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
  if (left && length > 0 && static_cast<std::size_t>(length) < line.size()) {
    std::snprintf(line.data() + length, line.size() - static_cast<std::size_t>(length),
                  ", margin %.1f s of %.0f s", *left, limit);
  }
  return line.data();
}

std::string fileFor(const LevelChoice& level) {
  return level.mode + "-" + std::to_string(level.level) + ".json";
}

/// Adds the errors of a failed load to `errors`; the walkthrough, if it loaded.
std::optional<Walkthrough> collect(engine::Result<Walkthrough> loaded, engine::Errors& errors) {
  if (loaded) return std::move(loaded).value();
  engine::append(errors, loaded.errors());
  return std::nullopt;
}

/// "played 1069.0 s of game in 1.79 s wall: 597x real time".
std::string realTimeLine(double gameSeconds, double wallSeconds) {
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

engine::Result<Walkthrough> LevelTour::menuWalkthrough(const std::filesystem::path& walkthroughs,
                                                       const LevelChoice& level) {
  std::string mode = level.mode;
  mode.front() = static_cast<char>(mode.front() - 'a' + 'A');
  const std::array<Walkthrough::Placeholder, 3> placeholders = {{
      {"mode", level.mode},
      {"Mode", mode},
      {"level", std::to_string(level.level)},
  }};
  return Walkthrough::load(walkthroughs / "menu.json", placeholders);
}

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

int LevelTour::run(const std::optional<LevelChoice>& only) {
  const auto chosen = levels(only);
  if (!chosen) return 2;
  // Every file is read before anything is played, so a fault costs no play time.
  engine::Errors errors;
  std::vector<Attempt> attempts;
  for (const LevelChoice& level : *chosen) {
    auto menu = collect(menuWalkthrough(walkthroughs_, level), errors);
    auto play = collect(Walkthrough::load(walkthroughs_ / fileFor(level)), errors);
    if (menu && play) attempts.push_back({level, std::move(*menu), std::move(*play)});
  }
  std::optional<Walkthrough> home;
  if (chosen->size() > 1) home = collect(Walkthrough::load(walkthroughs_ / "home.json"), errors);
  if (!errors.empty()) {
    // The menu file's faults would otherwise be said once for every level.
    std::unordered_set<std::string> said;
    for (const engine::Error& error : errors) {
      std::string line = error.text();
      if (said.insert(line).second) err_ << line << '\n';
    }
    return 2;
  }

  const double tourStartedAt = runner_.clock();
  const auto tourWallStart = std::chrono::steady_clock::now();
  int won = 0;
  bool lostTheWay = false;  // stuck somewhere no walkthrough leads back from
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    Result result;
    Outcome outcome = Outcome::Unplayed;
    if (!lostTheWay && !stopped_) outcome = attempt(attempts[i], result);
    if (outcome == Outcome::Won) ++won;
    out_ << lineFor(attempts[i].level, outcomeName(outcome), result.gameSeconds, result.wallSeconds,
                    result.timeLeft, result.limit)
         << std::endl;
    // From an end panel home.json leads back to the menu; a locked level leaves the player
    // in the menu already.
    if (home && i + 1 < attempts.size() && atEndPanel_ && !follow(*home)) lostTheWay = true;
    if (outcome == Outcome::Stuck && !atEndPanel_) lostTheWay = true;
  }
  if (!only) {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - tourWallStart;
    out_ << realTimeLine(runner_.clock() - tourStartedAt, wall.count()) << std::endl;
    out_ << "levels won: " << won << "/" << attempts.size() << std::endl;
  }
  return won == static_cast<int>(attempts.size()) ? 0 : 1;
}

LevelTour::Outcome LevelTour::attempt(const Attempt& attempt, Result& result) {
  atEndPanel_ = false;
  if (!follow(attempt.menu)) {
    if (stopped_) return Outcome::Unplayed;
    return MenuLevels::locked(runner_.engine, attempt.level) ? Outcome::Locked : Outcome::Stuck;
  }
  const double startedAt = runner_.clock();
  const auto wallStart = std::chrono::steady_clock::now();
  const auto measure = [&] {
    result.gameSeconds = runner_.clock() - startedAt;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.timeLeft = timeLeft(runner_.engine);
    const game::GameManager* game = game::GameManager::instance.get();
    const game::LevelInfos* record = game ? game->selectedRecord() : nullptr;
    if (record) result.limit = record->timeInSeconds;
  };
  Outcome outcome = Outcome::Stuck;
  // The level's screens register as the game scene wakes.
  while (!game::UIManager::instance && runner_.clock() - startedAt <= kStartLimit && !stopped_)
    stopped_ = !runner_.frame();
  if (stopped_) {
    outcome = Outcome::Stopped;
  } else if (!game::UIManager::instance) {
    err_ << attempt.level.describe() << ": the game scene did not start within " << kStartLimit
         << " s of choosing the level\n";
  } else {
    outcome = playToTheEnd(attempt.play);
  }
  measure();
  return outcome;
}

LevelTour::Outcome LevelTour::playToTheEnd(const Walkthrough& walkthrough) {
  Autopilot pilot(runner_.engine, walkthrough, runner_.consent, runner_.timeline, runner_.human);
  std::optional<double> idleSince;  // when the walkthrough ended without a panel
  bool failed = false;
  while (true) {
    const game::UIManager* screens = game::UIManager::instance.get();
    const bool won = screens && shown(screens->completePanel);
    const bool lost = screens && shown(screens->levelFaild);
    if (won || lost) {
      atEndPanel_ = true;
      if (won) return Outcome::Won;
      return failed ? Outcome::Stuck : Outcome::Lost;
    }
    if (pilot.update(runner_.clock()) != Autopilot::State::Running && !idleSince) {
      idleSince = runner_.clock();
      failed = pilot.state() == Autopilot::State::Failed;
      if (failed) err_ << pilot.failure() << '\n';
    }
    if (idleSince && runner_.clock() - *idleSince > kEndLimit) {
      err_ << walkthrough.fileName() << ": neither the complete nor the failure panel showed "
           << kEndLimit << " s after the walkthrough " << (failed ? "failed" : "ended") << '\n';
      return Outcome::Stuck;
    }
    if (!runner_.frame()) {
      stopped_ = true;
      return Outcome::Stopped;
    }
  }
}

bool LevelTour::follow(const Walkthrough& walkthrough) {
  Autopilot pilot(runner_.engine, walkthrough, runner_.consent, runner_.timeline, runner_.human);
  while (pilot.update(runner_.clock()) == Autopilot::State::Running) {
    if (!runner_.frame()) {
      stopped_ = true;
      return false;
    }
  }
  if (pilot.state() == Autopilot::State::Failed) err_ << pilot.failure() << '\n';
  return pilot.state() == Autopilot::State::Finished;
}

}  // namespace runner
