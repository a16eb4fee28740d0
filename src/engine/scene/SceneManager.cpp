/*
 * Keeps track of the active scene and replaces it at the end of a frame. loadScene() merely notes
 * an index and loadSceneAsync() starts a reader, whose result takeRead() collects; endOfFrame()
 * then passes what is due to switchTo(), which loadNow() calls directly. switchTo() changes the
 * active scene only when the read succeeded. Reader threads share the content and their
 * AsyncSceneLoad with this class, so the destructor waits for them.
 */
#include "engine/scene/SceneManager.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Threads.h"

namespace engine {
namespace {

void logErrors(ErrorLog& log, const Errors& errors) {
  for (const Error& error : errors)
    log.error(error.text());
}

}  // namespace

SceneManager& SceneManager::of(Engine& engine) {
  return engine.service<SceneManager>();
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  engine_.addSystem(*this);
}

SceneManager::~SceneManager() {
  engine_.removeSystem(*this);
  // A running reader stores progress through a raw pointer to its load, so the loads must not be
  // released before it ends. A future whose result was taken is no longer valid and is skipped.
  for (auto& load : asyncLoads_) {
    if (load->reading_.valid()) load->reading_.wait();
  }
}

bool SceneManager::validIndex(int buildIndex, std::string_view asking) {
  // Without content the count is 0 and every index is refused, so callers may use content_ once
  // this returns true.
  const int count = content_ ? content_->sceneCount() : 0;
  if (buildIndex >= 0 && buildIndex < count) return true;
  engine_.errorLog().error(std::string(asking) + ": no scene has build index " +
                           std::to_string(buildIndex) + "; the build list holds " +
                           std::to_string(count));
  loadFailed("build index " + std::to_string(buildIndex));
  return false;
}

void SceneManager::loadFailed(const std::string& scene) {
  for (auto& listener : failedListeners_)
    listener(scene);
}

bool SceneManager::loadScene(std::string_view name) {
  const int index = content_ ? content_->buildIndexOf(name) : -1;
  if (index < 0) {
    engine_.errorLog().error("loadScene: no scene is called '" + std::string(name) +
                             "'; add it to build.json");
    loadFailed(std::string(name));
    return false;
  }
  // A second request in the same frame replaces the first; one scene is loaded, not both.
  pendingLoad_ = index;
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  if (!validIndex(buildIndex, "loadScene")) return false;
  pendingLoad_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  if (!validIndex(buildIndex, "loadSceneAsync")) return nullptr;
  auto load = std::make_shared<AsyncSceneLoad>(buildIndex);
  // The reader gets its own share of the content, which stays alive even if setContent() replaces
  // it during the read.
  std::shared_ptr<const Content> content = content_;
  AsyncSceneLoad* raw = load.get();  // the load outlives its reading: the destructor waits
  // Without threads the file is read at once, and the scene still switches at frame end.
  load->reading_ = std::async(
      kHaveThreads ? std::launch::async : std::launch::deferred, [content, buildIndex, raw] {
        return SceneLoader::read(*content, buildIndex,
                                 [raw](float p) { raw->readProgress_.store(p); });
      });
  // A deferred task runs only when waited for, and until then wait_for() answers `deferred`, never
  // `ready`, so takeRead() would not collect it.
  if (!kHaveThreads) load->reading_.wait();
  asyncLoads_.push_back(load);
  return load;
}

std::vector<std::string> SceneManager::loadNow(int buildIndex) {
  if (!validIndex(buildIndex, "loadNow"))
    return {"no scene has build index " + std::to_string(buildIndex)};
  SceneLoader::Result result = SceneLoader::read(*content_, buildIndex);
  // These are the errors of reading and checking; any met while instantiating go to the log alone.
  std::vector<std::string> errors = texts(result.errors());
  switchTo(result, buildIndex);
  return errors;
}

void SceneManager::keepAcrossLoads(SceneObject& root) {
  if (root.parent()) {
    engine_.errorLog().error("keepAcrossLoads: '" + root.path() +
                             "' is not a root object; only whole trees are kept");
    return;
  }
  engine_.moveToScene(root, kPersistentScene);
}

void SceneManager::addLoadedListener(std::function<void(const std::string&, int)> listener) {
  listeners_.push_back(std::move(listener));
}

void SceneManager::addLoadFailedListener(std::function<void(const std::string&)> listener) {
  failedListeners_.push_back(std::move(listener));
}

void SceneManager::takeRead(AsyncSceneLoad& load) const {
  // get() empties the future, so a result already taken must not be asked for again; this matters
  // while a load sits finished but not yet allowed to activate.
  if (load.read_) return;
  if (waitForReads_) load.reading_.wait();
  // A zero timeout merely polls, so an unfinished read does not hold up the frame.
  if (load.reading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    load.read_ = load.reading_.get();
    load.readProgress_.store(1.0f);
  }
}

void SceneManager::beginFrame() {
  for (const auto& load : asyncLoads_) {
    takeRead(*load);
    // The reader may store progress at any moment; copying it here takes one reading per frame.
    load->seenProgress_ = load->readProgress_.load();
  }
}

void SceneManager::endOfFrame() {
  if (pendingLoad_) {
    const int index = *pendingLoad_;
    // Cleared before the switch, so a loadScene() call from a listener or a waking object is kept
    // for the next frame's end.
    pendingLoad_.reset();
    SceneLoader::Result result = SceneLoader::read(*content_, index);
    switchTo(result, index);
  }
  // Goes by index because a listener run by switchTo() may start another load and grow the vector.
  // After an erase `i` stays put, as the next load has moved into its place.
  for (std::size_t i = 0; i < asyncLoads_.size();) {
    AsyncSceneLoad& load = *asyncLoads_[i];
    takeRead(load);
    // A finished load that may not activate yet stays in the list and is looked at again next
    // frame.
    if (load.read_ && load.allowActivation_) {
      load.failed_ = !switchTo(*load.read_, load.buildIndex_);
      load.done_ = true;
      load.read_.reset();
      asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

bool SceneManager::switchTo(SceneLoader::Result& result, int buildIndex) {
  const std::string& name = content_->sceneName(buildIndex);
  // Tested before anything is destroyed, which is what leaves the current scene intact on failure.
  if (!result) {
    logErrors(engine_.errorLog(), result.errors());
    engine_.errorLog().error("scene '" + name + "' was not loaded (" +
                             std::to_string(result.errors().size()) +
                             " errors above); the current scene stays");
    loadFailed(name);
    return false;
  }
  engine_.destroyScene(activeId_);
  // Ids count up from 1 and are not reused, so an old scene's id never names a new one, nor
  // matches kPersistentScene, which is negative.
  activeId_ = ++lastId_;
  activeName_ = name;
  activeIndex_ = buildIndex;
  Errors errors;
  // Has to come before instantiate(), which creates its objects in the engine's creation scene.
  engine_.setCreationScene(activeId_);
  SceneLoader::instantiate(engine_, *content_, **result, errors);
  // The old scene is already gone, so errors at this stage are logged and the new scene stays.
  logErrors(engine_.errorLog(), errors);
  for (auto& listener : listeners_)
    listener(activeName_, activeIndex_);
  return true;
}

}  // namespace engine
