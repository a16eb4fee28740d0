/*
 * Drives the engine frame by frame from a script and turns what happens into a timeline and an
 * exit status. run() calls prepare(), which sets up the optional input and timeline, then the
 * engine, then the first scene; the loop after it plays due input, steps the engine and counts the
 * frame. Input times, timeline entries and the seconds limit all use clock(), which moves only
 * when frames_ does.
 */
#include "headless/HeadlessRunner.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "headless/InputPlayer.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Panel.h"
#include "platform/engine/SceneObject.h"

namespace headless {

std::filesystem::path defaultContentDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at /opt/game/bin/construction-game looks in
    // /opt/game/share/construction-game/content; if that is no directory, or the link cannot be
    // read, the source tree's path is used.
    const auto installed = exe.parent_path().parent_path() / "share/construction-game/content";
    if (std::filesystem::is_directory(installed / ".", ec)) return installed;
  }
  return CG_SOURCE_CONTENT_DIR;
}

HeadlessRunner::HeadlessRunner(RunnerOptions options,
                               std::function<void(engine::ComponentRegistry&)> registerComponents,
                               std::ostream& err)
    : options_(std::move(options)), registerComponents_(std::move(registerComponents)), err_(err) {}

// Defined here because the header only declares engine::Engine, and destroying engine_ needs the
// full type.
HeadlessRunner::~HeadlessRunner() = default;

double HeadlessRunner::clock() const {
  return static_cast<double>(frames_) * options_.frameTime;
}

bool HeadlessRunner::prepare() {
  if (!options_.input.empty()) {
    auto loaded = InputScript::load(options_.input);
    if (auto* errors = std::get_if<std::vector<std::string>>(&loaded)) {
      for (const auto& line : *errors)
        err_ << line << '\n';
      return false;
    }
    input_ = std::move(std::get<InputScript>(loaded));
  }
  if (!options_.timeline.empty()) {
    auto opened = Timeline::open(options_.timeline);
    if (auto* error = std::get_if<std::string>(&opened)) {
      err_ << *error << '\n';
      return false;
    }
    timeline_ = std::move(std::get<std::unique_ptr<Timeline>>(opened));
    for (const auto& prefix : options_.timelineFilters)
      timeline_->addFilter(prefix);
    if (!options_.until.empty()) timeline_->setUntil(options_.until);
  } else if (!options_.until.empty()) {
    // --until needs the events even when nobody reads them.
    timeline_ = std::make_unique<Timeline>(discard_);
    timeline_->setUntil(options_.until);
  }

  engine::EngineOptions engineOptions;
  engineOptions.dataDirectory = options_.dataDir;
  engineOptions.echoErrorsToStderr = false;  // they go to err_ below, once
  engine_ = std::make_unique<engine::Engine>(engineOptions);
  engine_->errorLog().addListener(
      [this](std::string_view line) { err_ << "error: " << line << '\n'; });

  engine::ComponentRegistry registry;
  registerComponents_(registry);
  const auto contentDir = options_.content.empty() ? defaultContentDirectory() : options_.content;
  auto content = engine::Content::load(contentDir, std::move(registry));
  if (auto* errors = std::get_if<std::vector<std::string>>(&content)) {
    for (const auto& line : *errors)
      err_ << line << '\n';
    return false;
  }
  engine_->scenes().setContent(std::get<std::shared_ptr<const engine::Content>>(content));
  // Must come after the timeline and engine exist and before loadNow(), or the first scene's load
  // and panels would be missing from the timeline.
  observe();

  int first = 0;
  if (!options_.scene.empty()) {
    first = engine_->scenes().content()->buildIndexOf(options_.scene);
    if (first < 0) {
      err_ << "--scene: no scene is called '" << options_.scene << "' in " << contentDir.string()
           << "/build.json\n";
      return false;
    }
  }
  // A scene with errors is reported through the error log.
  return engine_->scenes().loadNow(first).empty();
}

void HeadlessRunner::observe() {
  if (!timeline_) return;
  Timeline& timeline = *timeline_;
  engine::Engine& engine = *engine_;
  // The listeners outlive this call and refer to the engine and timeline objects themselves, so
  // neither may be replaced once observed.
  const auto frame = [&engine] { return engine.time().frameCount(); };
  engine.scenes().addLoadedListener([this, &timeline, frame](const std::string& name, int index) {
    timeline.sceneLoaded(clock(), frame(), name, index);
    for (const auto& object : engine_->objects()) {
      if (!object->parent()) reportPanels(*object);
    }
  });
  engine.setActivationListener([this, &timeline, frame](engine::SceneObject& object, bool on) {
    timeline.objectActivated(clock(), frame(), object.path(), on);
    if (object.activeInHierarchy()) reportPanels(object);
  });
  engine.preferences().addChangeListener([this, &timeline, frame](std::string_view key, int v) {
    timeline.preferenceWritten(clock(), frame(), key, v);
  });
  engine.links().setOpener([this, &timeline, frame](const std::string& url) {
    timeline.linkOpened(clock(), frame(), url);
    return true;
  });
  engine.errorLog().addListener([this, &timeline, frame](std::string_view message) {
    timeline.errorLogged(clock(), frame(), message);
  });
}

void HeadlessRunner::reportPanels(engine::SceneObject& root) {
  // A hidden object ends the walk for its whole subtree; otherwise a panel is reported before the
  // panels inside it.
  if (!root.activeInHierarchy()) return;
  if (root.getComponent<engine::Panel>()) {
    timeline_->panelShown(clock(), engine_->time().frameCount(), root.path());
  }
  for (engine::Transform* child : root.transform().children())
    reportPanels(child->sceneObject());
}

void HeadlessRunner::playDueInput() {
  if (!input_) return;
  InputPlayer player(*engine_);
  const auto& actions = input_->actions();
  // Relies on the script being in time order, as it stops at the first action not yet due. With a
  // frame time of 0.02, an action at 0.05 waits while the clock reads 0.04 and is played at 0.06,
  // before the fourth frame. The 1e-9 keeps rounding in the clock's product from putting an action
  // off by a frame.
  while (nextInput_ < actions.size() && actions[nextInput_].time <= clock() + 1e-9) {
    const InputAction& action = actions[nextInput_++];
    const auto frame = engine_->time().frameCount();
    // The callback writes the action to the timeline before it takes effect, so the cause stands
    // ahead of its results.
    const auto refusal = player.perform(action, [&] {
      if (timeline_) timeline_->inputPerformed(clock(), frame, action.describe());
    });
    // A refusal does not stop the run: the action is passed over and the exit status becomes
    // kIncomplete at the end.
    if (refusal) {
      inputRefused_ = true;
      err_ << options_.input.string() << ":" << action.line << ": " << *refusal << '\n';
      if (timeline_) timeline_->inputRefused(clock(), frame, action.line, *refusal);
    }
  }
}

bool HeadlessRunner::finished() const {
  // Whichever limit is met first ends the run; with none of them set this stays false.
  if (timeline_ && timeline_->untilReached()) return true;
  if (options_.frames && frames_ >= *options_.frames) return true;
  return options_.seconds && clock() >= *options_.seconds - 1e-9;
}

int HeadlessRunner::run() {
  if (!prepare()) return kBadInput;
  const auto start = std::chrono::steady_clock::now();
  while (!finished()) {
    // Input goes in before the frame that starts at the same clock time. As finished() is asked
    // first, an action timed exactly at the seconds limit is not played.
    playDueInput();
    engine_->frame(options_.frameTime);
    ++frames_;
    if (options_.realtime) {
      // Sleeps to a time counted from the start, not for a fixed span, so one slow frame does not
      // delay all the later ones.
      std::this_thread::sleep_until(start + std::chrono::duration<double>(clock()));
    }
  }
  if (timeline_ && timeline_->writeError()) {
    err_ << "the timeline could not be written: " << *timeline_->writeError() << '\n';
    return kIncomplete;
  }
  // timeline_ is set here: prepare() makes one whenever `until` is given, even without a timeline
  // file.
  if (!options_.until.empty() && !timeline_->untilReached()) {
    err_ << "stopped after " << clock() << " s without seeing " << options_.until << '\n';
    return kIncomplete;
  }
  return inputRefused_ ? kIncomplete : kOk;
}

}  // namespace headless
