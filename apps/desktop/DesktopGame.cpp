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
#include "engine/render/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceInfo.h"
#include "engine/vehicle/FollowCamera.h"
#include "runner/HeadlessRunner.h"
#include "runner/RunnerOptions.h"

namespace desktop {

namespace {

/// Writes the picture of every shot whose event has just happened, from the frame drawn.
void takeShots(const runner::RunnerOptions& options, const runner::HeadlessRunner& runner,
               std::vector<bool>& taken, const render::GlContext& context, std::ostream& err,
               bool& failed) {
  for (std::size_t i = 0; i < options.shots.size(); ++i) {
    if (taken[i] || !runner.shotReached(i)) continue;
    taken[i] = true;
    if (auto problem = render::ScreenshotWriter::capture(options.shots[i].file, context.width(),
                                                         context.height())) {
      err << "--shot: " << *problem << '\n';
      failed = true;
    }
  }
}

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
  auto started = SdlVideo::start(err);
  if (auto* failure = std::get_if<SdlVideo::Failure>(&started)) {
    err << "construction-game: " << failure->message << '\n';
    return failure->noDisplay ? kNoDisplay : kNoWindow;
  }
  const auto video = std::move(std::get<std::unique_ptr<SdlVideo>>(started));  // held to the end
  render::WindowSettings settings;
  const runner::WindowSize size = options.windowed.value_or(runner::WindowSize{});
  settings.width = size.width;
  settings.height = size.height;
  settings.fullscreen = options.fullscreen;
  // A screenshot run is a check, not play: nothing to wait for.
  settings.vsync = options.screenshot.empty();
  constexpr std::string_view kSaid = "construction-game: ";
  auto opened = engine::valueOrReport(render::GlContext::open(settings), err, kSaid);
  if (!opened) return kNoWindow;
  auto context = std::move(*opened);
  auto made = engine::valueOrReport(
      render::SceneRenderer::create(), err,
      std::string(kSaid) + "the renderer cannot start on " + context->description() + ": ");
  if (!made) return kNoWindow;
  auto renderer = std::move(*made);
  auto hudMade = engine::valueOrReport(HudRenderer::create(context->window()), err, kSaid);
  if (!hudMade) return kNoWindow;
  auto hud = std::move(*hudMade);
  auto markerMade = engine::valueOrReport(HintMarker::create(), err, kSaid);
  if (!markerMade) return kNoWindow;
  auto marker = std::move(*markerMade);
  PlayerControls controls;
  AdOverlay ads;
  ConsentDialog consent;
  ScreenOverlay* const overlays[] = {&ads, &consent};
  runner.setPlayerAtWindow(true);
  GameSound sound;  // closed before the window and SDL

  render::SceneView view;
  FrameStats stats;
  std::vector<bool> shotsTaken(options.shots.size(), false);
  bool shotFailed = false;
  engine::Engine* shown = nullptr;
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> lastFrame;
  std::optional<bool> neverSleep;
  int shownScene = -1;
  std::uint64_t framesRun = 0;
  // A hook set before (a test's) runs first in every frame, before the events are handled.
  const auto earlier = runner.frameHook();
  runner.setFrameHook([&](engine::Engine& engine) {
    const bool goOn = !earlier || earlier(engine);
    shown = &engine;
    // A frame's time runs from the end of one hook to the end of the next: the runner's
    // step and this drawing. Timing starts once a frame has been drawn, so the driver's
    // start-up in the first one is not a frame of play. Frame n's game time runs from
    // (n - 1) frame times, as the timeline has it.
    const auto measured = [&](bool open, bool drew) {
      const auto now = Clock::now();
      const double began = static_cast<double>(framesRun++) * options.frameTime;
      if (lastFrame) stats.add({std::chrono::duration<double>(now - *lastFrame).count(), began});
      if (lastFrame || drew) lastFrame = now;
      return open;
    };
    // A full-screen ad or the consent form over the HUD takes every input: the HUD's
    // clicks and drags, the keys, the gamepad and the pause key.
    ads.update(engine);
    consent.update(runner.consentForm(), &engine);
    const bool covered = ads.coversHud() || consent.coversHud();
    const bool open = controls.pumpEvents(engine, &hud->input(), covered) && goOn;
    followNeverSleep(engine::DeviceInfo::of(engine), neverSleep);
    // A scene that has just switched in has not started or updated yet (no level set up, no
    // camera placed): its first frame is not shown, and the last picture stays up.
    const int scene = engine::SceneManager::of(engine).activeSceneId();
    if (std::exchange(shownScene, scene) != scene) return measured(open, false);
    view.gather(engine);
    renderer->draw(view, context->width(), context->height());
    marker->draw(engine, view.viewPoint(), context->width(), context->height());
    const engine::SceneObject* seenFrom = view.viewPoint().object;
    hud->setFollowView(seenFrom && seenFrom->getComponent<engine::FollowCamera>());
    // The HUD takes the player's clicks, drags and fingers as it draws; keys and the gamepad
    // follow, leaving alone whatever a pointer or finger holds.
    hud->draw(engine, controls.deviceGas(), overlays);
    if (!covered) controls.apply(engine, hud->input().touchDrive(), hud->input().heldJoysticks());
    takeShots(options, runner, shotsTaken, *context, err, shotFailed);
    context->swap();
    sound.publish(engine);
    return measured(open, true);
  });
  int status = runner.run();
  for (std::size_t i = 0; i < options.shots.size(); ++i) {
    if (shotsTaken[i]) continue;
    err << "--shot: no '" << options.shots[i].event << "' happened, so "
        << options.shots[i].file.string() << " was not written\n";
    shotFailed = true;
  }
  if (shotFailed && status == runner::HeadlessRunner::kOk) status = kNoWindow;

  if (!options.screenshot.empty()) {
    if (!shown) {
      err << "--screenshot: no frame ran, so there is nothing to capture\n";
      return status == runner::HeadlessRunner::kOk ? kNoWindow : status;
    }
    // The last frame shown is drawn again: what is behind a swapped frame is undefined.
    view.gather(*shown);
    renderer->draw(view, context->width(), context->height());
    marker->draw(*shown, view.viewPoint(), context->width(), context->height());
    hud->redraw();
    if (auto problem = render::ScreenshotWriter::capture(options.screenshot, context->width(),
                                                         context->height())) {
      err << "--screenshot: " << *problem << '\n';
      if (status == runner::HeadlessRunner::kOk) status = kNoWindow;
    }
  }
  if (options.frameStats) {
    out << std::fixed << std::setprecision(2) << "frame time: mean " << stats.mean() * 1e3
        << " ms, p99 " << stats.percentile99() * 1e3 << " ms, slowest "
        << stats.slowest().seconds * 1e3 << " ms (frame at " << std::setprecision(3)
        << stats.slowest().at << " s) over " << stats.count() << " frames at " << context->width()
        << "x" << context->height() << " (" << context->driver() << ", " << context->description()
        << ")\n";
  }
  return status;
}

}  // namespace desktop
