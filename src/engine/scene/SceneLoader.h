#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/scene/SceneBlueprint.h"

namespace engine {

class Content;
class Engine;

/// Loads scene data in two passes so that order in a file never matters: read every
/// object and component entry, then read the fields (whose references may point anywhere
/// in the scene). Reading and checking touch no engine object and may run off the main
/// thread; instantiating makes the objects on the main thread.
class SceneLoader {
 public:
  /// The checked scene, or every error found in it.
  using Result = engine::Result<std::unique_ptr<SceneBlueprint>>;

  /// Reads and checks the scene at `buildIndex`; `progress` (optional) hears 0..1.
  static Result read(const Content& content, int buildIndex,
                     const std::function<void(float)>& progress = {});

  /// Reads and checks scene text that is not in the build list (tools, fuzzing).
  static Result readText(const Content& content, std::string_view fileName, std::string_view text);

  /// Makes the blueprint's objects inside one load batch, so that they wake together, in
  /// execution order, when this returns. Objects land in the engine's creation scene.
  static void instantiate(Engine& engine, const Content& content, SceneBlueprint& blueprint,
                          Errors& errors);

 private:
  static Result check(const Content& content, std::unique_ptr<SceneBlueprint> blueprint,
                      Errors errors, const std::function<void(float)>& progress);
  static void readFields(const Content& content, const ObjectPlan& object,
                         const ComponentPlan& component, bool live, Errors& errors);
};

}  // namespace engine
