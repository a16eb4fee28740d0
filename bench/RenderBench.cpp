// Drawing costs in a real GL context (SDL's offscreen driver unless SDL_VIDEODRIVER names
// another): a load of 154 pebbles in a truck bed, as bridge level 3 carries, seen from near and
// from the follow camera's distance. Each iteration draws the scene and waits until its pixels are
// done, so the time is the whole of a frame's drawing, on the game's thread and the driver's. The
// allocation counter is for the game's side (expected 0).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "QuietEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneView.h"
#include "support/CountingAllocator.h"

namespace render {
namespace {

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

void BM_DrawPebbleLoad(benchmark::State& state) {
  // No display needed.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  render::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.vsync = false;
  auto opened = GlContext::open(settings);
  if (!opened) {
    state.SkipWithError(opened.errors().front().text().c_str());
    return;
  }
  auto context = std::move(*opened);
  auto made = SceneRenderer::create();
  if (!made) {
    state.SkipWithError(made.errors().front().text().c_str());
    return;
  }
  auto renderer = std::move(*made);

  engine::Engine engine(bench::quietOptions());
  buildPebbleLoad(engine, static_cast<float>(state.range(0)));
  SceneView view;
  const auto frame = [&] {
    view.gather(engine);
    renderer->draw(view, kWidth, kHeight);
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
}
// Metres from the camera to the load: 4 m fills a fair part of the screen, 12 m is the
// follow camera's view of the truck.
BENCHMARK(BM_DrawPebbleLoad)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace render
