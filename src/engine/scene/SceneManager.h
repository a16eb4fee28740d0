#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/scene/AsyncSceneLoad.h"
#include "engine/scene/Content.h"

namespace engine {

class Engine;
class SceneObject;

/// The loaded scene and scene loading. Loads asked for during a frame take effect at its
/// end, so the rest of the asking operation still runs on the old scene. Switching
/// destroys every object of the old scene (handles read absent, routines and invocations
/// end) except those kept across loads, then makes the new one, whose objects wake
/// together. A scene with errors does not load: the errors go to the error log and the
/// current scene stays.
class SceneManager : public EngineService, public EngineSystem {
 public:
  /// The engine's scenes, made on first use.
  static SceneManager& of(Engine& engine);
  /// Scene id of objects kept across loads.
  static constexpr int kPersistentScene = -1;

  explicit SceneManager(Engine& engine);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void setContent(std::shared_ptr<const Content> content) { content_ = std::move(content); }
  const Content* content() const { return content_.get(); }

  /// Name of the active scene; empty before the first load.
  const std::string& activeSceneName() const { return activeName_; }
  /// Build index of the active scene; -1 before the first load.
  int activeSceneBuildIndex() const { return activeIndex_; }
  /// Id that the active scene's objects carry (SceneObject::sceneId).
  int activeSceneId() const { return activeId_; }

  /// Loads the scene called `name` at the end of the frame; false (logged) if none is.
  bool loadScene(std::string_view name);
  /// Loads the scene at `buildIndex` at the end of the frame; false (logged) if none is.
  bool loadScene(int buildIndex);
  /// Starts reading the scene at `buildIndex` in the background; null (logged) if none is.
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
  /// Whether a load asked for in this frame switches scenes at its end: the outgoing
  /// scene's buttons act no more.
  bool switchPending() const { return pendingLoad_.has_value(); }
  /// Loads at once, between frames (a front end's first scene); returns the errors.
  std::vector<std::string> loadNow(int buildIndex);

  /// Moves `root` and everything below it to the persistent scene, which no load unloads.
  void keepAcrossLoads(SceneObject& root);

  /// With `wait` set, a frame's end waits for background reads to finish, so a load lands
  /// in the same frame on every run (headless runs at full speed want this; a window,
  /// which must not stall, does not).
  void setWaitForBackgroundReads(bool wait) { waitForReads_ = wait; }

  /// Called after each scene switch with the new scene's name and build index.
  void addLoadedListener(std::function<void(const std::string&, int)> listener);
  /// Called when a load asked for cannot happen (no such scene, or its file or a prefab in
  /// it has errors), after the errors are logged, with the scene's name or what was asked.
  void addLoadFailedListener(std::function<void(const std::string&)> listener);

  /// Takes the background reads' progress as the frame begins.
  void beginFrame() override;
  /// Applies due loads; the frame loop calls it last in every frame.
  void endOfFrame() override;

 private:
  bool validIndex(int buildIndex, std::string_view asking);
  bool switchTo(SceneLoader::Result& result, int buildIndex);
  /// Takes `load`'s scene once its reading is done (waiting for it with
  /// setWaitForBackgroundReads).
  void takeRead(AsyncSceneLoad& load) const;
  void loadFailed(const std::string& scene);

  Engine& engine_;
  std::shared_ptr<const Content> content_;
  std::string activeName_;
  int activeIndex_ = -1;
  int activeId_ = 0;
  int lastId_ = 0;
  std::optional<int> pendingLoad_;
  bool waitForReads_ = false;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
  std::vector<std::function<void(const std::string&, int)>> listeners_;
  std::vector<std::function<void(const std::string&)>> failedListeners_;
};

}  // namespace engine
