#include "desktop/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <iomanip>
#include <memory>
#include <utility>
#include <vector>

#include "desktop/AdOverlay.h"
#include "desktop/ConsentDialog.h"
#include "desktop/FrameStats.h"
#include "desktop/GameSound.h"
#include "desktop/HintMarker.h"
#include "desktop/HudRenderer.h"
#include "desktop/PlayerControls.h"
#include "desktop/SdlVideo.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WebBuild.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "engine/vehicle/FollowCamera.h"
#include "runner/FrameLoop.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"

namespace desktop {

namespace {

/// The screen may dim and sleep unless the game asks it not to, as a phone's screen would.
void followNeverSleep(const engine::DeviceInfo& device, std::optional<bool>& applied) {
  if (applied == device.neverSleep()) return;
  applied = device.neverSleep();
  if (*applied) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace

int DesktopGame::run(const runner::RunnerOptions& options, runner::HeadlessRunner& runner,
                     std::ostream& out, std::ostream& err) {
  return runner::FrameLoop::run(std::make_unique<DesktopGame>(options, runner, out, err));
}

DesktopGame::DesktopGame(runner::RunnerOptions options, runner::HeadlessRunner& runner,
                         std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      runner_(runner),
      out_(out),
      err_(err),
      shotsTaken_(options_.shots.size(), false) {}

DesktopGame::~DesktopGame() = default;

std::optional<int> DesktopGame::open() {
  auto started = SdlVideo::start(err_);
  if (auto* failure = std::get_if<SdlVideo::Failure>(&started)) {
    err_ << "construction-game: " << failure->message << '\n';
    return failure->noDisplay ? kNoDisplay : kNoWindow;
  }
  video_ = std::move(std::get<std::unique_ptr<SdlVideo>>(started));  // held to the end
  render::WindowSettings settings;
  const runner::WindowSize size = options_.windowed.value_or(runner::WindowSize{});
  settings.width = size.width;
  settings.height = size.height;
  settings.fullscreen = options_.fullscreen;
  // In a browser the window is the page's canvas, which the page sizes.
  settings.resizable = engine::kWebBuild;
  // A screenshot run is a check, not play: nothing to wait for.
  settings.vsync = options_.screenshot.empty();
  constexpr std::string_view kSaid = "construction-game: ";
  auto opened = engine::valueOrReport(render::GlContext::open(settings), err_, kSaid);
  if (!opened) return kNoWindow;
  context_ = std::move(*opened);
  auto made = engine::valueOrReport(
      render::SceneRenderer::create(), err_,
      std::string(kSaid) + "the renderer cannot start on " + context_->description() + ": ");
  if (!made) return kNoWindow;
  renderer_ = std::move(*made);
  auto hudMade = engine::valueOrReport(HudRenderer::create(context_->window()), err_, kSaid);
  if (!hudMade) return kNoWindow;
  hud_ = std::move(*hudMade);
  auto markerMade = engine::valueOrReport(HintMarker::create(), err_, kSaid);
  if (!markerMade) return kNoWindow;
  marker_ = std::move(*markerMade);
  return std::nullopt;
}

bool DesktopGame::start() {
  failed_ = open();
  if (failed_) return false;
  runner_.setPlayerAtWindow(true);
  sound_ = std::make_unique<GameSound>();
  if (options_.reportControls) controlReport_.emplace(out_);
  // A hook set before (a test's) runs first in every frame, before the events are handled.
  runner_.setFrameHook([this, earlier = runner_.frameHook()](engine::Engine& engine) {
    const bool goOn = !earlier || earlier(engine);
    return show(engine) && goOn;
  });
  return runner_.start();
}

bool DesktopGame::step() {
  return runner_.step();
}

bool DesktopGame::show(engine::Engine& engine) {
  using Clock = std::chrono::steady_clock;
  shown_ = &engine;
  // A frame's time runs from the end of one hook to the end of the next: the runner's
  // step and this drawing. Timing starts once a frame has been drawn, so the driver's
  // start-up in the first one is not a frame of play. Frame n's game time runs from
  // (n - 1) frame times, as the timeline has it.
  const auto measured = [&](bool open, bool drew) {
    const auto now = Clock::now();
    const double began = static_cast<double>(framesRun_++) * options_.frameTime;
    if (lastFrame_) stats_.add({std::chrono::duration<double>(now - *lastFrame_).count(), began});
    if (lastFrame_ || drew) lastFrame_ = now;
    return open;
  };
  // A full-screen ad or the consent form over the HUD takes every input: the HUD's
  // clicks and drags, the keys, the gamepad and the pause key.
  ads_.update(engine);
  consent_.update(runner_.consentForm(), &engine);
  const bool covered = ads_.coversHud() || consent_.coversHud();
  const bool open = controls_.pumpEvents(engine, &hud_->input(), covered);
  followNeverSleep(engine::DeviceInfo::of(engine), neverSleep_);
  // A scene that has just switched in has not started or updated yet (no level set up, no
  // camera placed): its first frame is not shown, and the last picture stays up.
  const int scene = engine::SceneManager::of(engine).activeSceneId();
  if (std::exchange(shownScene_, scene) != scene) return measured(open, false);
  if (!picturesSourced_) {
    if (const engine::Content* content = engine::SceneManager::of(engine).content()) {
      renderer_->setPictureSource(content->root(), &engine.errorLog());
      picturesSourced_ = true;
    }
  }
  view_.gather(engine);
  renderer_->draw(view_, context_->width(), context_->height());
  if (!options_.noHud) {
    marker_->draw(engine, view_.viewPoint(), context_->width(), context_->height());
    const engine::SceneObject* seenFrom = view_.viewPoint().object;
    hud_->setFollowView(seenFrom && seenFrom->getComponent<engine::FollowCamera>());
    // The HUD takes the player's clicks, drags and fingers as it draws; keys and the gamepad
    // follow, leaving alone whatever a pointer or finger holds.
    ScreenOverlay* const overlays[] = {&ads_, &consent_};
    hud_->draw(engine, controls_.deviceGas(), overlays);
  }
  if (!covered) controls_.apply(engine, hud_->input().touchDrive(), hud_->input().heldJoysticks());
  if (controlReport_) reportControls(engine);
  takeShots();
  context_->swap();
  sound_->publish(engine);
  return measured(open, true);
}

void DesktopGame::reportControls(engine::Engine& engine) {
  std::optional<HudRect> adClose;
  if (ads_.closable()) {
    int width = 0, height = 0;
    SDL_GetWindowSize(context_->window(), &width, &height);
    adClose = AdOverlay::closeButtonRect(static_cast<float>(width), static_cast<float>(height),
                                         hud_->layout().scale());
  }
  controlReport_->report(engine, hud_->input().places(), adClose);
}

void DesktopGame::takeShots() {
  for (std::size_t i = 0; i < options_.shots.size(); ++i) {
    if (shotsTaken_[i] || !runner_.shotReached(i)) continue;
    shotsTaken_[i] = true;
    if (auto problem = render::ScreenshotWriter::capture(options_.shots[i].file, context_->width(),
                                                         context_->height())) {
      err_ << "--shot: " << *problem << '\n';
      shotFailed_ = true;
    }
  }
}

int DesktopGame::finish() {
  if (failed_) return *failed_;
  return report(runner_.finish());
}

int DesktopGame::report(int status) {
  for (std::size_t i = 0; i < options_.shots.size(); ++i) {
    if (shotsTaken_[i]) continue;
    err_ << "--shot: no '" << options_.shots[i].event << "' happened, so "
         << options_.shots[i].file.string() << " was not written\n";
    shotFailed_ = true;
  }
  if (shotFailed_ && status == runner::HeadlessRunner::kOk) status = kNoWindow;

  if (!options_.screenshot.empty()) {
    if (!shown_) {
      err_ << "--screenshot: no frame ran, so there is nothing to capture\n";
      return status == runner::HeadlessRunner::kOk ? kNoWindow : status;
    }
    // The last frame shown is drawn again: what is behind a swapped frame is undefined.
    view_.gather(*shown_);
    renderer_->draw(view_, context_->width(), context_->height());
    if (!options_.noHud) {
      marker_->draw(*shown_, view_.viewPoint(), context_->width(), context_->height());
      hud_->redraw();
    }
    if (auto problem = render::ScreenshotWriter::capture(options_.screenshot, context_->width(),
                                                         context_->height())) {
      err_ << "--screenshot: " << *problem << '\n';
      if (status == runner::HeadlessRunner::kOk) status = kNoWindow;
    }
  }
  if (options_.frameStats) {
    out_ << std::fixed << std::setprecision(2) << "frame time: mean " << stats_.mean() * 1e3
         << " ms, p99 " << stats_.percentile99() * 1e3 << " ms, slowest "
         << stats_.slowest().seconds * 1e3 << " ms (frame at " << std::setprecision(3)
         << stats_.slowest().at << " s) over " << stats_.count() << " frames at "
         << context_->width() << "x" << context_->height() << " (" << context_->driver() << ", "
         << context_->description() << ")\n";
  }
  return status;
}

}  // namespace desktop
