#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineService.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Preferences.h"

namespace engine {

class Component;
class SceneObject;
class Script;

/// Where the engine keeps its files.
struct EngineOptions {
  /// The player's files (see DataDirectory); empty means Preferences::defaultDirectory().
  std::filesystem::path dataDirectory;
  /// Error log file; empty means errors.log in the data directory (none while another copy
  /// of the game owns it).
  std::filesystem::path errorLogFile;
  bool echoErrorsToStderr = true;
};

/// The engine: scene objects, the frame loop, time, routines and invocations, and the app
/// services. One frame, given its real duration, runs:
///   0. main-thread callbacks posted by other threads (always, even in the background);
///   1. start of scripts that have not started;
///   2. fixed steps while scaled time holds one: every fixedUpdate, then the systems'
///      fixedStep (physics and its events);
///   3. update, then the systems' afterUpdate (animation);
///   4. due invocations and timed routines, in due-time order;
///   5. destroys asked for during the frame, the systems' endOfFrame, scene loads, and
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
  DataDirectory& dataDirectory() { return dataDirectory_; }
  Preferences& preferences() { return preferences_; }
  LinkOpener& links() { return links_; }
  DeviceInfo& device() { return device_; }
  AudioSystem& audio() { return audio_; }
  SceneManager& scenes() { return scenes_; }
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
    services_.push_back(std::make_unique<T>(*this));
    return static_cast<T&>(*services_.back());
  }
  /// The service of type T if one was made, else nullptr.
  template <class T>
  T* findService() const {
    for (const auto& s : services_) {
      if (auto* found = dynamic_cast<T*>(s.get())) return found;
    }
    return nullptr;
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

  // Services first: they outlive every object.
  ErrorLog errorLog_;
  DataDirectory dataDirectory_;
  Preferences preferences_;
  LinkOpener links_;
  DeviceInfo device_;
  AudioSystem audio_;
  MainThreadQueue mainThread_;
  Time time_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineService>> services_;  // after objects_ in teardown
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
