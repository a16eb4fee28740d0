#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class SceneObject;
class Script;

/// Where the engine's services keep their files, and where errors are echoed.
struct EngineOptions {
  /// The player's files (see DataDirectory); empty means the platform's default.
  std::filesystem::path dataDirectory;
  /// Error log file; empty means errors.log in the data directory (none while another copy
  /// of the game owns it).
  std::filesystem::path errorLogFile;
  bool echoErrorsToStderr = true;
};

/// The engine: scene objects, the frame loop, time, routines and invocations, the error log,
/// and the per-engine services of the layers above it (scenes, audio, preferences, ...),
/// each reached as `X::of(engine)`. One frame, given its real duration, runs:
///   0. main-thread callbacks posted by other threads (always, even in the background);
///   1. start of scripts that have not started;
///   2. fixed steps while scaled time holds one: every fixedUpdate, then the systems'
///      fixedStep (physics and its events);
///   3. update, then the systems' afterUpdate (animation);
///   4. due invocations and timed routines, in due-time order, then the systems'
///      afterTimers with the frame's real duration (audio playback);
///   5. destroys asked for during the frame, the systems' endOfFrame (scene loads), and
///      the destroys asked for while the new scene woke.
/// Starts also run before each fixed step and before update, so a script that becomes
/// active mid-frame starts before its first fixedUpdate or update. In the background no
/// frame runs and no time passes.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// A new active object under `parent` (or at the root).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Destroys `object` and everything below it at the end of the frame.
  void destroy(SceneObject& object);
  /// Destroys one component at the end of the frame.
  void destroy(Component& component);
  /// Destroys now, for systems that unload scenes between frames. Never from a hook.
  void destroyImmediately(SceneObject& object);
  /// Destroys now every object of scene `sceneId` (see SceneManager). Never from a hook.
  void destroyScene(int sceneId);
  /// Moves `root` and everything below it to scene `sceneId`.
  void moveToScene(SceneObject& root, int sceneId);
  /// Scene that objects created from now on belong to (children: their parent's).
  void setCreationScene(int sceneId) { creationScene_ = sceneId; }
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  /// While a batch is open, scripts added to active objects wait; closing the last batch
  /// wakes them all together in execution order, so a load's awake order never depends on
  /// the order objects were built in.
  class LoadBatch {
   public:
    explicit LoadBatch(Engine& engine);
    ~LoadBatch();
    LoadBatch(const LoadBatch&) = delete;
    LoadBatch& operator=(const LoadBatch&) = delete;

   private:
    Engine& engine_;
  };

  /// Runs one frame of `realSeconds`.
  void frame(double realSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  ErrorLog& errorLog() { return errorLog_; }
  const EngineOptions& options() const { return options_; }
  /// Other threads post here; the frame loop runs the callbacks at the start of a frame.
  MainThreadQueue& mainThread() { return mainThread_; }

  /// The app goes to the background: onApplicationPause(true) at once, then no frames.
  void sendToBackground();
  /// The app returns: onApplicationPause(false) at once, before the next frame.
  void returnFromBackground();
  bool inBackground() const { return inBackground_; }

  /// Hears every change of an object's own active flag (tools and timelines), except while
  /// a load builds its objects.
  void setActivationListener(std::function<void(SceneObject&, bool active)> listener) {
    activationListener_ = std::move(listener);
  }

  /// The engine's service of type T (an EngineService built from Engine&), made on first use.
  template <class T>
  T& service() {
    if (T* found = findService<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& service = *made;
    addService(serviceSlot<T>(), std::move(made));
    return service;
  }
  /// The service of type T if one was made, else nullptr.
  template <class T>
  T* findService() const {
    const std::size_t slot = serviceSlot<T>();
    return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
  }

  void addSystem(EngineSystem& system);
  void removeSystem(EngineSystem& system);

  /// Runs `call` for `holder`; anything it throws is logged as coming from holder's `where`.
  template <class F>
  void guard(const Component& holder, const char* where, F&& call) {
    try {
      call();
    } catch (...) {
      reportError(holder, where, std::current_exception());
    }
  }
  void reportError(const Component& holder, std::string_view where, std::exception_ptr error);

  /// Scripts known to the frame loop (for tests and tools).
  std::size_t scriptCount() const { return scripts_.size() + newScripts_.size(); }

 private:
  friend class SceneObject;
  friend class Script;

  // Called by scene objects and scripts.
  void componentAttached(Component& component);
  void hierarchyActivated(SceneObject& root);
  void hierarchyDeactivated(SceneObject& root);
  void scriptEnabledChanged(Script& script);
  void activeFlagChanged(SceneObject& object, bool active) {
    // Objects built inactive by a load are not news; what they do once awake is.
    if (activationListener_ && batchDepth_ == 0) activationListener_(object, active);
  }

  void wake(std::vector<Script*>& scripts);
  void queueStart(Script& script);
  void runPendingStarts();
  void mergeNewScripts();
  void runFixedSteps();
  void runUpdates();
  void processDestroys();
  void teardown(SceneObject& root);
  void removeComponent(Component& component);
  void dropRemovedScripts();
  /// Frees what teardown left: the scripts' list entries, then the objects.
  void freeTornDown();
  void deliverApplicationPause(bool paused);
  void drainMainThread();
  int maxFixedStepsPerFrame() const;
  std::vector<Script*>& scratch();
  void releaseScratch();
  void addService(std::size_t slot, std::unique_ptr<EngineService> service);
  void destroyServices();
  static std::size_t nextServiceSlot();
  /// Each service type's index in serviceSlots_, the same in every engine.
  template <class T>
  static std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
  }

  EngineOptions options_;
  ErrorLog errorLog_;
  MainThreadQueue mainThread_;
  Time time_;
  Scheduler scheduler_;
  std::vector<EngineSystem*> systems_;
  // Services outlive every object and go in the reverse of the order they were made in.
  struct MadeService {
    std::size_t slot;
    std::unique_ptr<EngineService> service;
  };
  std::vector<MadeService> services_;
  std::vector<EngineService*> serviceSlots_;
  std::function<void(SceneObject&, bool)> activationListener_;

  std::vector<Script*> scripts_;     // in execution order, ties by creation
  std::vector<Script*> newScripts_;  // added since the last merge
  std::vector<Script*> pendingStarts_;
  std::vector<Script*> startsInProgress_;
  std::vector<Script*> batchScripts_;
  std::vector<HandleId> destroyQueue_;
  std::vector<HandleId> destroysInProgress_;
  std::vector<SceneObject*> objectScratch_;
  std::vector<std::vector<Script*>> scratchPool_;
  std::size_t scratchDepth_ = 0;
  int batchDepth_ = 0;
  int creationScene_ = 0;
  bool inBackground_ = false;
  bool removedScripts_ = false;

  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
