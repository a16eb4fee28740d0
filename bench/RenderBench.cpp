// Drawing costs in a real GL context (SDL's offscreen driver unless SDL_VIDEODRIVER names
// another): a load of 154 pebbles in a truck bed, as bridge level 3 carries, seen from near and
// from the follow camera's distance; and a moment of two shipped levels as their walkthroughs
// play them (bridge 3 tipping its stones, road 10 laying its road), the 3-D scene alone. Each
// iteration draws the scene and waits until its pixels are done, so the time is the whole of a
// frame's drawing, on the game's thread and the driver's. The allocation counter is for the
// game's side (expected 0).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/scene/SceneManager.h"
#include "support/CountingAllocator.h"
#include "support/ShippedLevelRun.h"

namespace render {
namespace {

namespace test = engine::test;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void addShape(engine::Engine& engine, engine::MeshKind kind, engine::Vector3 at,
              engine::Vector3 size, engine::Colour colour) {
  engine::SceneObject& object = engine.createObject("Shape");
  object.transform().setPosition(at);
  auto& shape = object.addComponent<engine::MeshRenderer>();
  shape.setMesh(kind);
  shape.setSize(size);
  shape.material().colour = colour;
}

/// Ground, a truck bed and 14 × 11 pebbles of 0.3 m in it, `distance` metres ahead of a
/// camera 3 m up.
void buildPebbleLoad(engine::Engine& engine, float distance) {
  auto& camera = engine.createObject("Camera").addComponent<engine::Camera>();
  camera.transform().setPosition({0, 3, -distance});
  camera.transform().setLocalEulerAngles({12, 0, 0});
  addShape(engine, engine::MeshKind::Plane, {0, 0, 0}, {200, 1, 200}, {0.36f, 0.55f, 0.25f, 1});
  addShape(engine, engine::MeshKind::Box, {0, 0.6f, 0}, {2.6f, 1.2f, 4}, {0.96f, 0.72f, 0.12f, 1});
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 14; ++column) {
      const engine::Vector3 at{-1.2f + 0.18f * static_cast<float>(column), 1.35f,
                               -1.5f + 0.27f * static_cast<float>(row)};
      addShape(engine, engine::MeshKind::Sphere, at, {0.3f, 0.3f, 0.3f}, {0.5f, 0.45f, 0.4f, 1});
    }
  }
}

/// A window's GL context and the scene renderer in it.
struct Drawing {
  std::unique_ptr<GlContext> context;
  std::unique_ptr<SceneRenderer> renderer;
};

/// How edges are smoothed: not at all, by the renderer's pass after the scene, or by 4×
/// multisampling.
enum Smoothing { kPlain = 0, kFilter = 1, kMultisampled = 4 };

/// Opens the context and the renderer smoothing edges as `smoothing` says, or marks the
/// benchmark skipped and returns nothing.
std::optional<Drawing> openDrawing(benchmark::State& state, std::int64_t smoothing) {
  // No display needed.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.vsync = false;
  auto opened = GlContext::open(settings);
  if (!opened) {
    state.SkipWithError(opened.errors().front().text().c_str());
    return std::nullopt;
  }
  Drawing drawing{std::move(*opened), nullptr};
  auto made = SceneRenderer::create();
  if (!made) {
    state.SkipWithError(made.errors().front().text().c_str());
    return std::nullopt;
  }
  drawing.renderer = std::move(*made);
  using Method = EdgeSmoother::Method;
  drawing.renderer->setEdgeSmoothing(
      smoothing == kPlain
          ? std::nullopt
          : std::optional(smoothing == kFilter ? Method::Filtered : Method::Multisampled));
  return drawing;
}

/// Times drawing `engine`'s scene as it stands, a frame each iteration.
void measureDrawing(benchmark::State& state, Drawing& drawing, engine::Engine& engine) {
  SceneView view;
  const auto frame = [&] {
    view.gather(engine);
    drawing.renderer->draw(view, kWidth, kHeight);
    glFinish();
  };
  for (int i = 0; i < 10; ++i)
    frame();
  const long before = engine::test::allocationCount();
  for (auto _ : state)
    frame();
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/frame"] =
      static_cast<double>(engine::test::allocationCount() - before) / frames;
  state.counters["multisampled"] =
      drawing.renderer->edgeSmoothing() == EdgeSmoother::Method::Multisampled;
}

void BM_DrawPebbleLoad(benchmark::State& state) {
  auto drawing = openDrawing(state, state.range(1));
  if (!drawing) return;
  engine::Engine engine(bench::quietOptions());
  buildPebbleLoad(engine, static_cast<float>(state.range(0)));
  measureDrawing(state, *drawing, engine);
}
// Metres from the camera to the load: 4 m fills a fair part of the screen, 12 m is the
// follow camera's view of the truck; then how edges are smoothed (Smoothing), for what it costs.
BENCHMARK(BM_DrawPebbleLoad)
    ->ArgsProduct({{4, 12}, {kPlain, kFilter, kMultisampled}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Plays `mode` level `level` headless with its walkthrough, as the tour does, and draws the
/// scene as it stands `frames` frames after the level's scene loaded.
void BM_DrawLevel(benchmark::State& state, const std::string& mode, int level, int frames) {
  auto drawing = openDrawing(state, state.range(0));
  if (!drawing) return;
  int inLevel = 0;
  bool drawn = false;
  std::ostringstream out, err;
  test::playShippedLevel(
      mode, level,
      [&](engine::Engine& engine) {
        if (engine::SceneManager::of(engine).activeSceneName() != "Game") return true;
        if (++inLevel < frames) return true;
        measureDrawing(state, *drawing, engine);
        drawn = true;
        return false;
      },
      out, err);
  if (!drawn) state.SkipWithError(("the level ended first: " + out.str() + err.str()).c_str());
}

// Bridge 3 two seconds into tipping the stones at the unload point, the load in view; road 10
// with the roller half way along the north road, laid and unlaid road and the clearing in view.
// Then how edges are smoothed (Smoothing).
BENCHMARK_CAPTURE(BM_DrawLevel, Bridge3, "bridge", 3, 1530)
    ->Arg(kPlain)
    ->Arg(kFilter)
    ->Arg(kMultisampled)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawLevel, Road10, "road", 10, 2010)
    ->Arg(kPlain)
    ->Arg(kFilter)
    ->Arg(kMultisampled)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace render
