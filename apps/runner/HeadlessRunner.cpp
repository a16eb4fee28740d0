#include "runner/HeadlessRunner.h"

#include <stdlib.h>

#include <chrono>
#include <ostream>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Panel.h"
#include "runner/Autopilot.h"
#include "runner/ConsentForm.h"
#include "runner/GameData.h"
#include "runner/HumanLimits.h"
#include "runner/InputPlayer.h"
#include "runner/InputRecorder.h"
#include "runner/LevelTour.h"
#include "runner/MenuLevels.h"
#include "screens/HintBoard.h"
#include "screens/TaskHint.h"
#include "sdk/ads/AdService.h"
#include "sdk/consent/ConsentService.h"
#include "state/GameSettings.h"

namespace runner {

std::filesystem::path defaultContentDirectory() {
  return gameDataDirectory() / "content";
}

namespace {

constexpr const char* kMenuScene = "MainMenu";

}  // namespace

HeadlessRunner::HeadlessRunner(RunnerOptions options,
                               std::function<void(engine::ComponentRegistry&)> registerComponents,
                               std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      registerComponents_(std::move(registerComponents)),
      out_(out),
      err_(err) {}

HeadlessRunner::~HeadlessRunner() {
  // The autopilots hold the engine; the engine writes to its data directory until it goes.
  tour_.reset();
  menuPilot_.reset();
  engine_.reset();
  if (!temporaryDataDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporaryDataDir_, ignored);
  }
}

double HeadlessRunner::clock() const {
  return static_cast<double>(frames_) * options_.frameTime;
}

std::filesystem::path HeadlessRunner::walkthroughs() const {
  return contentDir_ / "walkthroughs";
}

bool HeadlessRunner::prepare() {
  contentDir_ = options_.content.empty() ? defaultContentDirectory() : options_.content;
  if (options_.play && !options_.autoplay) {
    menu_ = engine::valueOrReport(LevelTour::menuWalkthrough(walkthroughs(), *options_.play), err_);
    if (!menu_) return false;
  }
  if (options_.allLevels && options_.dataDir.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "construction-game-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      err_ << "--all-levels: cannot make a fresh data directory in "
           << std::filesystem::temp_directory_path().string() << "; give one with --data-dir\n";
      return false;
    }
    temporaryDataDir_ = options_.dataDir = pattern;
  }
  if (!options_.input.empty()) {
    input_ = engine::valueOrReport(InputScript::load(options_.input), err_);
    if (!input_) return false;
  }
  if (!options_.timeline.empty()) {
    auto opened = engine::valueOrReport(Timeline::open(options_.timeline), err_);
    if (!opened) return false;
    timeline_ = std::move(*opened);
    for (const auto& prefix : options_.timelineFilters)
      timeline_->addFilter(prefix);
    if (!options_.until.empty()) timeline_->setUntil(options_.until);
  } else if (!options_.until.empty() || !options_.shots.empty()) {
    // --until and --shot need the events even when nobody reads them.
    timeline_ = std::make_unique<Timeline>(discard_);
    timeline_->setUntil(options_.until);
  }
  for (const RunnerOptions::Shot& shot : options_.shots)
    shotWatches_.push_back(timeline_->addWatch(shot.event));

  engine::EngineOptions engineOptions;
  engineOptions.dataDirectory = options_.dataDir;
  engineOptions.echoErrorsToStderr = false;  // they go to err_ below, once
  engine_ = std::make_unique<engine::Engine>(engineOptions);
  // The player's files open as the game starts (the data directory's lock and log file,
  // then the preferences), so that a fault in them is said at once.
  engine::Preferences::of(*engine_);
  // Frames run faster than real time here: a background load must land in the same frame
  // on every run, or nothing after it would repeat.
  engine::SceneManager::of(*engine_).setWaitForBackgroundReads(true);
  // With the lines logged while the engine started: an unreadable saved file, a data
  // directory in use by another copy.
  engine_->errorLog().addListenerWithEarlierLines(
      [this](std::string_view line) { err_ << "error: " << line << '\n'; });
  // Nothing a player does gets past a scene that cannot load: the run ends there.
  engine::SceneManager::of(*engine_).addLoadFailedListener([this](const std::string& scene) {
    if (std::exchange(contentBroken_, true)) return;
    err_ << "scene '" << scene << "' could not be loaded; the run ends\n";
  });

  engine::ComponentRegistry registry;
  registerComponents_(registry);
  auto content =
      engine::valueOrReport(engine::Content::load(contentDir_, std::move(registry)), err_);
  if (!content) return false;
  engine::SceneManager::of(*engine_).setContent(*content);
  observe();
  // Read now, so a bad settings file is reported before the first frame, with the other
  // start-up faults.
  game::GameSettings::of(*engine_);
  if (!options_.record.empty()) {
    auto& recorder = engine_->service<InputRecorder>();
    if (auto problem = recorder.start(
            options_.record, [this] { return clock(); }, timeline_.get())) {
      err_ << *problem << '\n';
      return false;
    }
  }
  if (!prepareServices()) return false;

  int first = 0;
  const bool fromTheMenu = options_.play || options_.allLevels;
  const std::string scene = fromTheMenu ? kMenuScene : options_.scene;
  if (!scene.empty()) {
    first = engine::SceneManager::of(*engine_).content()->buildIndexOf(scene);
    if (first < 0) {
      const char* option = options_.allLevels ? "--all-levels"
                           : options_.play    ? "--play"
                                              : "--scene";
      err_ << option << ": no scene is called '" << scene << "' in " << contentDir_.string()
           << "/build.json\n";
      return false;
    }
  }
  // A scene with errors is reported through the error log.
  if (!engine::SceneManager::of(*engine_).loadNow(first).empty()) return false;
  return prepareMenu();
}

bool HeadlessRunner::prepareMenu() {
  if (!options_.unlockAll && !menu_) return true;
  const auto levels = MenuLevels::of(*engine_);
  if (!levels) {
    err_ << (options_.unlockAll ? "--unlock-all" : "--play") << ": the first scene, '"
         << engine::SceneManager::of(*engine_).activeSceneName()
         << "', has no LevelManager, whose level buttons give the levels; start at MainMenu\n";
    return false;
  }
  if (menu_) {
    if (auto problem = levels->problemWith(*options_.play)) {
      err_ << *problem << '\n';
      return false;
    }
  }
  if (options_.unlockAll) levels->unlockAll(*engine_);
  return true;
}

void HeadlessRunner::observe() {
  engine::Engine& engine = *engine_;
  const auto frame = [&engine] { return engine.time().frameCount(); };
  // Links reach the browser only from a player at the window, never from a walkthrough or
  // an input script; the timeline has them all.
  const bool toBrowser = playerAtWindow_ && !options_.autoplay && options_.input.empty();
  engine::LinkOpener::of(engine).setOpener(
      [this, &engine, frame, toBrowser](const std::string& url) {
        if (timeline_) timeline_->linkOpened(clock(), frame(), url);
        return !toBrowser || engine::LinkOpener::of(engine).openOnDesktop(url);
      });
  if (!timeline_) return;
  Timeline& timeline = *timeline_;
  engine::SceneManager::of(engine).addLoadedListener(
      [this, &timeline, frame](const std::string& name, int index) {
        timeline.sceneLoaded(clock(), frame(), name, index);
        for (const auto& object : engine_->objects()) {
          if (!object->parent()) reportPanels(*object);
        }
      });
  engine.setActivationListener([this, &timeline, frame](engine::SceneObject& object, bool on) {
    timeline.objectActivated(clock(), frame(), object.path(), on);
    if (object.activeInHierarchy()) reportPanels(object);
  });
  engine::Preferences::of(engine).addChangeListener(
      [this, &timeline, frame](std::string_view key, int v) {
        timeline.preferenceWritten(clock(), frame(), key, v);
      });
  engine.errorLog().addListenerWithEarlierLines([this, &timeline, frame](std::string_view message) {
    timeline.errorLogged(clock(), frame(), message);
  });
}

bool HeadlessRunner::prepareServices() {
  deviceClock_ = adsdk::DeviceClock::of(*engine_);
  auto& ads = engine_->service<adsdk::AdService>();
  if (!options_.adNetwork.empty()) {
    auto config = engine::valueOrReport(adsdk::NetworkConfig::load(options_.adNetwork), err_,
                                        "--ad-network: ");
    if (!config) return false;
    ads.configure(std::move(*config));
  }
  // In a window the player closes full-screen ads, and so does a script recorded there; the
  // walkthroughs leave them to the simulated viewer, as headless runs do.
  const bool playerInWindow = playerAtWindow_ && !options_.autoplay;
  ads.setPersonViewing(playerInWindow || (input_ && input_->closesAds()));
  observeAds();

  auto& consent = engine_->service<consentsdk::ConsentService>();
  consentsdk::ConsentSettings settings;
  if (options_.consent == "refresh-error") settings.refreshError = "the consent service is down";
  if (options_.consent == "form-error") settings.formError = "the consent form did not load";
  consent.configure(settings);
  const auto answer = consentsdk::answerNamed(options_.consent);
  // A script that answers the form itself has it wait, as the player it was recorded from had.
  const bool scriptAnswers = input_ && input_->answersConsent();
  if (options_.play || options_.allLevels || playerInWindow || scriptAnswers) {
    consentForm_ = std::make_unique<ConsentForm>(answer);
    consent.setPresenter(consentForm_->presenter());
    return true;
  }
  consent.setPresenter([answer](const std::function<void(consentsdk::ConsentAnswer)>& reply) {
    // Without an answer to give (a failing form never gets here) the form stays open.
    if (answer) reply(*answer);
  });
  return true;
}

void HeadlessRunner::observeAds() {
  if (!timeline_) return;
  const auto mainThread = std::this_thread::get_id();
  engine_->service<adsdk::AdService>().setObserver([this, mainThread](const adsdk::AdEvent& e) {
    const auto write = [this, e] {
      timeline_->adActivity(clock(), engine_->time().frameCount(), adsdk::AdEvent::kindName(e.kind),
                            adsdk::formatName(e.format), e.unit, e.reason, e.nonPersonalised);
    };
    // The service's own thread must not touch the timeline; its events are written when
    // the game hears of them, at the start of the next frame.
    if (std::this_thread::get_id() == mainThread) {
      write();
    } else {
      engine_->mainThread().post(write);
    }
  });
}

void HeadlessRunner::reportPanels(engine::SceneObject& root) {
  if (!root.activeInHierarchy()) return;
  if (root.getComponent<engine::Panel>()) {
    timeline_->panelShown(clock(), engine_->time().frameCount(), root.path());
  }
  for (engine::Transform* child : root.transform().children())
    reportPanels(child->sceneObject());
}

void HeadlessRunner::reportHint() {
  if (!timeline_) return;
  // Once a frame, so a hint switched over by another in the same frame was never seen.
  game::TaskHint* hint = game::HintBoard::of(*engine_).current();
  if (!hint) shownHint_.reset();
  if (!hint || hint == shownHint_.get()) return;
  shownHint_ = *hint;
  timeline_->hintShown(clock(), engine_->time().frameCount(), hint->text,
                       hint->sceneObject().path());
}

void HeadlessRunner::playDueInput() {
  if (!input_) return;
  InputPlayer player(*engine_, consentForm_.get());
  const auto& actions = input_->actions();
  while (nextInput_ < actions.size() && actions[nextInput_].time <= clock() + 1e-9) {
    const InputAction& action = actions[nextInput_++];
    if (std::holds_alternative<InputAction::End>(action.what)) {
      endOfScript_ = true;
      return;
    }
    const auto frame = engine_->time().frameCount();
    InputRecorder* recorder = InputRecorder::of(*engine_);
    const auto refusal = player.perform(action, [&] {
      if (timeline_) timeline_->inputPerformed(clock(), frame, action.describe());
      if (recorder) recorder->record(action, false);
    });
    if (refusal) {
      inputRefused_ = true;
      err_ << options_.input.string() << ":" << action.line << ": " << *refusal << '\n';
      if (timeline_) timeline_->inputRefused(clock(), frame, action.line, *refusal);
    }
  }
}

bool HeadlessRunner::finished() const {
  if (stopped_ || contentBroken_ || endOfScript_) return true;
  if (timeline_ && timeline_->untilReached()) return true;
  if (options_.frames && frames_ >= *options_.frames) return true;
  return options_.seconds && clock() >= *options_.seconds - 1e-9;
}

bool HeadlessRunner::frame() {
  if (finished()) return false;
  playDueInput();
  if (endOfScript_) return false;
  deviceClock_->advanceTo(clock());
  engine_->frame(options_.frameTime);
  ++frames_;
  reportHint();
  if (frameHook_ && !frameHook_(*engine_)) stopped_ = true;
  if (options_.realtime) {
    std::this_thread::sleep_until(start_ + std::chrono::duration<double>(clock()));
  }
  return !finished();
}

bool HeadlessRunner::startAutoplay() {
  if (options_.human) human_ = std::make_unique<HumanLimits>(options_.seed.value_or(1));
  LevelTour::Runner runner{*engine_,
                           timeline_.get(),
                           consentForm_.get(),
                           [this] { return clock(); },
                           [this] { return frame(); },
                           human_.get()};
  tour_ = std::make_unique<LevelTour>(std::move(runner), walkthroughs(), out_, err_);
  return tour_->start(options_.play);
}

bool HeadlessRunner::timelineFailed() const {
  const InputRecorder* recorder = engine_ ? InputRecorder::of(*engine_) : nullptr;
  if (recorder && recorder->writeError()) {
    err_ << "--record: " << *recorder->writeError() << '\n';
    return true;
  }
  if (!timeline_ || !timeline_->writeError()) return false;
  err_ << "the timeline could not be written: " << *timeline_->writeError() << '\n';
  return true;
}

int HeadlessRunner::run() {
  if (start()) {
    while (step()) {
    }
  }
  return finish();
}

bool HeadlessRunner::start() {
  prepared_ = prepare();
  if (!prepared_) return false;
  start_ = std::chrono::steady_clock::now();
  if (options_.autoplay) return startAutoplay();
  if (menu_) menuPilot_.emplace(*engine_, *menu_, consentForm_.get(), timeline_.get());
  return true;
}

bool HeadlessRunner::step() {
  if (!prepared_) return false;
  return tour_ ? tour_->step() : playStep();
}

bool HeadlessRunner::playStep() {
  if (menuPilot_ && menuPilot_->state() == Autopilot::State::Running &&
      menuPilot_->update(clock()) == Autopilot::State::Failed) {
    err_ << menuPilot_->failure() << '\n';
    menuFailed_ = true;
    // Without the level there is nothing left to run for; a player at the window goes on
    // from wherever the menu stands.
    if (!playerAtWindow_) {
      err_ << "--play: the menu did not lead to " << options_.play->describe()
           << "; the run ends\n";
      return false;
    }
  }
  return frame();
}

int HeadlessRunner::finish() {
  const int result = status();
  if (InputRecorder* recorder = engine_ ? InputRecorder::of(*engine_) : nullptr) {
    // The replay stops where this run did.
    recorder->record({0, 0, InputAction::End{}}, false);
    if (result == kOk && timelineFailed()) return kIncomplete;
  }
  return result;
}

int HeadlessRunner::status() {
  if (!prepared_) return kBadInput;
  if (tour_) {
    if (contentBroken_) return kBadInput;
    const int toured = tour_->status();
    return timelineFailed() && toured != kBadInput ? kIncomplete : toured;
  }
  if (contentBroken_) return kBadInput;
  if (timelineFailed()) return kIncomplete;
  if (!options_.until.empty() && !timeline_->untilReached() && !stopped_) {
    err_ << "stopped after " << clock() << " s without seeing " << options_.until << '\n';
    return kIncomplete;
  }
  return inputRefused_ || menuFailed_ ? kIncomplete : kOk;
}

}  // namespace runner
