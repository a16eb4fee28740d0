/*
 * Runs the game: it owns the objects and services, delivers script hooks in a fixed order, and
 * steps the frame. A script enters through newScripts_, gets awake and onEnable from wake(), then
 * start from runPendingStarts(), and only then fixedUpdate and update. Flags on each script record
 * which hooks it has had, and they are set before the hook runs so that re-entry cannot deliver it
 * twice. Destruction has two stages: teardown() runs onDisable and marks objects, and
 * freeTornDown() releases them. Script lists hold plain pointers, so they must be purged before
 * the memory goes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

// Lower execution order goes first and creation order settles ties. scripts_ must stay sorted by
// this same rule, because mergeNewScripts() merges into it.
bool runsBefore(const Script* a, const Script* b) {
  const int oa = a->type().executionOrder();
  const int ob = b->type().executionOrder();
  return oa != ob ? oa < ob : a->sequence() < b->sequence();
}

template <class F>
void forEachInSubtree(SceneObject& root, F&& visit) {
  visit(root);
  for (Transform* child : root.transform().children())
    forEachInSubtree(child->sceneObject(), visit);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), scheduler_(*this) {
  errorLog_.setEchoToStderr(options_.echoErrorsToStderr);
}

Engine::~Engine() {
  // No hooks run at shutdown: end every routine, then free the objects.
  for (auto& object : objects_)
    scheduler_.endRunsOwnedBy(*object);
  // These lists point into the components about to be freed, so they are emptied first.
  scripts_.clear();
  newScripts_.clear();
  pendingStarts_.clear();
  while (!objects_.empty())
    objects_.pop_back();
  // Services outlive the objects, so a component's destructor can still reach them.
  destroyServices();
}

// ---- services ----

std::size_t Engine::nextServiceSlot() {
  // The counter is shared by all engines in the process and is atomic, so two threads asking at
  // once get different slots.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::addService(std::size_t slot, std::unique_ptr<EngineService> service) {
  // Slots can arrive out of order: slot 5 in a table of 2 grows it to 6 and leaves slots 2 to 4
  // null.
  if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
  serviceSlots_[slot] = service.get();
  services_.push_back({slot, std::move(service)});
}

void Engine::destroyServices() {
  // One at a time, newest first: a service may still use the older ones as it goes.
  while (!services_.empty()) {
    // The entry leaves services_ before its destructor runs, so a service added during that
    // destructor joins an intact list and is destroyed on a later turn. The slot keeps its pointer
    // until the destructor returns.
    MadeService last = std::move(services_.back());
    services_.pop_back();
    last.service.reset();
    serviceSlots_[last.slot] = nullptr;
  }
}

// ---- objects ----

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  // A child joins its parent's scene; only a root takes the current creation scene.
  object.sceneId_ = parent ? parent->sceneId_ : creationScene_;
  if (parent) object.transform().setParent(&parent->transform(), false);
  return object;
}

void Engine::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  // Destruction waits in a queue because hooks run while scripts_ is being walked, and freeing a
  // script erases it from that list. The handle id is resolved again when the queue is processed.
  destroyQueue_.push_back(object.handleId());
}

void Engine::destroy(Component& component) {
  // Components have no pending flag, so one may be queued twice; the second id is then resolved
  // after the first has already freed it.
  destroyQueue_.push_back(component.handleId());
}

void Engine::destroyImmediately(SceneObject& object) {
  // Both stages run before this returns, so references to the object or its children dangle
  // afterwards.
  teardown(object);
  freeTornDown();
}

void Engine::destroyScene(int sceneId) {
  // Roots are collected before any teardown because onDisable hooks may create objects and so
  // reallocate objects_. Children go with their root.
  std::vector<SceneObject*> roots;
  for (const auto& object : objects_) {
    if (object->sceneId_ == sceneId && !object->parent()) roots.push_back(object.get());
  }
  for (SceneObject* root : roots)
    teardown(*root);
  freeTornDown();
}

void Engine::moveToScene(SceneObject& root, int sceneId) {
  forEachInSubtree(root, [sceneId](SceneObject& object) { object.sceneId_ = sceneId; });
}

Engine::LoadBatch::LoadBatch(Engine& engine) : engine_(engine) {
  ++engine_.batchDepth_;
}

Engine::LoadBatch::~LoadBatch() {
  // Batches nest, and only the outermost one wakes the scripts, so the whole load is sorted
  // together.
  if (--engine_.batchDepth_ > 0) return;
  std::vector<Script*> scripts;
  // The list is taken out first: a batch opened by one of the hooks below then fills an empty
  // batchScripts_ instead of the list being walked.
  scripts.swap(engine_.batchScripts_);
  engine_.wake(scripts);
}

// ---- lifecycle ----

void Engine::componentAttached(Component& component) {
  auto* script = component.asScript();
  if (!script) return;
  // Inactive scripts are registered too; hierarchyActivated() wakes them later.
  newScripts_.push_back(script);
  if (!component.sceneObject().activeInHierarchy()) return;
  if (batchDepth_ > 0) {
    batchScripts_.push_back(script);
    return;
  }
  std::vector<Script*>& one = scratch();
  one.push_back(script);
  wake(one);
  releaseScratch();
}

void Engine::hierarchyActivated(SceneObject& root) {
  // Within a batch a script can be listed twice, once when attached and once when activated. The
  // flags checked in wake() stop its hooks from repeating.
  std::vector<Script*>& found = batchDepth_ > 0 ? batchScripts_ : scratch();
  forEachInSubtree(root, [&](SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
      if (auto* script = c->asScript()) found.push_back(script);
    }
  });
  if (batchDepth_ > 0) return;
  wake(found);
  releaseScratch();
}

void Engine::wake(std::vector<Script*>& scripts) {
  std::stable_sort(scripts.begin(), scripts.end(), runsBefore);
  for (Script* script : scripts) {
    // An earlier script's hook may have removed or deactivated this one since the list was built.
    if (script->removed_ || !script->sceneObject().activeInHierarchy()) continue;
    if (!script->awoken_) {
      script->awoken_ = true;
      guard(*script, "awake", [script] { script->awake(); });
    }
    // awake may have switched things off again.
    if (script->enabled() && !script->enableDelivered_ &&
        script->sceneObject().activeInHierarchy()) {
      script->enableDelivered_ = true;
      guard(*script, "onEnable", [script] { script->onEnable(); });
      // Start is only queued here, so every script in this list has had its turn at awake and
      // onEnable before a queued start runs.
      queueStart(*script);
    }
  }
}

void Engine::hierarchyDeactivated(SceneObject& root) {
  std::vector<Script*>& found = scratch();
  forEachInSubtree(root, [&](SceneObject& object) {
    scheduler_.endRunsOwnedBy(object);
    for (const auto& c : object.components()) {
      auto* script = c->asScript();
      if (script && script->enableDelivered_) found.push_back(script);
    }
  });
  std::stable_sort(found.begin(), found.end(), runsBefore);
  for (Script* script : found) {
    // Another script's onDisable may already have led to this one's, so the flag is checked again.
    if (!script->enableDelivered_) continue;
    script->enableDelivered_ = false;
    guard(*script, "onDisable", [script] { script->onDisable(); });
  }
  releaseScratch();
}

void Engine::scriptEnabledChanged(Script& script) {
  // Before awake, or on an inactive object, a change only alters the flag; wake() reads it on
  // activation.
  if (script.removed_ || !script.awoken_ || !script.sceneObject().activeInHierarchy()) return;
  if (script.enabled() && !script.enableDelivered_) {
    script.enableDelivered_ = true;
    guard(script, "onEnable", [&script] { script.onEnable(); });
    queueStart(script);
  } else if (!script.enabled() && script.enableDelivered_) {
    script.enableDelivered_ = false;
    guard(script, "onDisable", [&script] { script.onDisable(); });
  }
}

void Engine::queueStart(Script& script) {
  if (script.started_ || script.startQueued_) return;
  script.startQueued_ = true;
  pendingStarts_.push_back(&script);
}

void Engine::runPendingStarts() {
  // A start may activate objects whose scripts then queue starts of their own.
  while (!pendingStarts_.empty()) {
    // The swap lets a start queue more starts while this round is walked. Order holds within a
    // round only: a script of order -5 queued by a start of order 0 runs in the next round.
    startsInProgress_.swap(pendingStarts_);
    std::stable_sort(startsInProgress_.begin(), startsInProgress_.end(), runsBefore);
    for (Script* script : startsInProgress_) {
      // Cleared before the checks, so a script disabled ahead of its start is skipped now and can
      // be queued again when it is re-enabled.
      script->startQueued_ = false;
      if (script->removed_ || script->started_ || !script->enableDelivered_) continue;
      script->started_ = true;
      guard(*script, "start", [script] { script->start(); });
    }
    startsInProgress_.clear();
  }
}

void Engine::mergeNewScripts() {
  if (newScripts_.empty()) return;
  // New scripts wait in their own list so that attaching one during an update does not disturb the
  // walk over scripts_. With orders 0, 5 present and 3, -1 new, the sort gives -1, 3 and the merge
  // gives -1, 0, 3, 5.
  std::stable_sort(newScripts_.begin(), newScripts_.end(), runsBefore);
  const auto middle = scripts_.insert(scripts_.end(), newScripts_.begin(), newScripts_.end());
  std::inplace_merge(scripts_.begin(), middle, scripts_.end(), runsBefore);
  newScripts_.clear();
}

std::vector<Script*>& Engine::scratch() {
  // Waking can nest (an awake that activates another object), so each depth has its own.
  if (scratchDepth_ == scratchPool_.size()) scratchPool_.emplace_back();
  // Each call must be paired with releaseScratch(), innermost first. Clearing keeps the capacity
  // for reuse.
  std::vector<Script*>& list = scratchPool_[scratchDepth_++];
  list.clear();
  return list;
}

void Engine::releaseScratch() {
  scratchPool_[--scratchDepth_].clear();
}

// ---- the frame ----

void Engine::frame(double realSeconds) {
  // Callbacks run even in the background, so one of them can bring the game back; the clock and
  // everything below stand still until then.
  drainMainThread();
  if (inBackground_) return;
  time_.beginFrame(realSeconds);
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->beginFrame();
  mergeNewScripts();
  runPendingStarts();
  runFixedSteps();
  runUpdates();
  // By index: a system may be added while the systems run (a component made on the way).
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->afterUpdate(time_.deltaTime());
  scheduler_.runDue();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->afterTimers(time_.unscaledDeltaTime());
  // Objects destroyed during updates or timers are gone before any system's endOfFrame() runs.
  processDestroys();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->endOfFrame();
  processDestroys();  // what the new scene's objects asked for as they woke
}

int Engine::maxFixedStepsPerFrame() const {
  // With a maximum delta of 0.25, a scale of 1 and a step of 0.02, 12.5 rounds up to 13 and the
  // result is 14. A scale below 1 does not lower the limit.
  const double budget = time_.maximumDeltaTime() * std::max(1.0, time_.timeScale());
  return static_cast<int>(std::ceil(budget / time_.fixedDeltaTime())) + 1;
}

void Engine::runFixedSteps() {
  const int maxSteps = maxFixedStepsPerFrame();
  for (int steps = 0; steps < maxSteps; ++steps) {
    // A step runs only if it ends by the current game time. At fixed time 0.10, step 0.02 and time
    // 0.13, the step to 0.12 runs and the one to 0.14 waits. The epsilon keeps rounding from
    // delaying a step that is due exactly now.
    if (time_.fixedTime() + time_.fixedDeltaTime() > time_.time() + kTimeEpsilon) return;
    // Repeated for each step, so scripts made in one step take part in the next.
    mergeNewScripts();
    runPendingStarts();
    time_.beginFixedStep();
    for (Script* script : scripts_) {
      if (script->started_ && script->enableDelivered_) {
        guard(*script, "fixedUpdate", [script] { script->fixedUpdate(); });
      }
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
      systems_[i]->fixedStep(time_.fixedDeltaTime());
    time_.endFixedStep();
  }
  // Out of budget: let the fixed clock skip what it could not step.
  if (time_.fixedTime() + time_.fixedDeltaTime() <= time_.time()) time_.dropFixedLag();
}

void Engine::runUpdates() {
  mergeNewScripts();
  runPendingStarts();
  for (Script* script : scripts_) {
    // Checked as each script's turn comes, so one disabled earlier in this pass is skipped.
    if (script->started_ && script->enableDelivered_) {
      guard(*script, "update", [script] { script->update(); });
    }
  }
}

// ---- destroys ----

void Engine::processDestroys() {
  while (!destroyQueue_.empty()) {
    // Hooks run by the teardown may queue more destroys; those land in the emptied queue and are
    // handled by another round.
    destroysInProgress_.swap(destroyQueue_);
    for (HandleId id : destroysInProgress_) {
      Object* target = HandleTable::resolve(id);
      if (auto* object = dynamic_cast<SceneObject*>(target)) {
        teardown(*object);
      } else if (auto* component = dynamic_cast<Component*>(target)) {
        removeComponent(*component);
      }
    }
    destroysInProgress_.clear();
    // Objects are freed only after the whole round, so a child queued along with its parent is
    // still allocated when its turn comes and teardown() returns early.
    freeTornDown();
  }
}

void Engine::teardown(SceneObject& root) {
  if (root.removed_) return;
  // Read before the loop below clears the active flags. Callers must follow teardown() with
  // freeTornDown().
  const bool wasActive = root.activeInHierarchy();
  forEachInSubtree(root, [](SceneObject& object) {
    object.removed_ = true;  // from here on nothing can activate it again
    object.destroyPending_ = true;
    object.activeInHierarchy_ = false;
  });
  if (wasActive) hierarchyDeactivated(root);
  // This buffer is shared, so it is filled only after the onDisable hooks, any of which may enter
  // teardown() for another object.
  std::vector<SceneObject*>& subtree = objectScratch_;
  subtree.clear();
  forEachInSubtree(root, [&](SceneObject& object) { subtree.push_back(&object); });
  root.transform().detachFromParent();
  for (SceneObject* object : subtree) {
    scheduler_.endRunsOwnedBy(*object);
    for (const auto& c : object->components()) {
      // Pending invokes survive deactivation, unlike routines, so they have to be cancelled
      // separately.
      scheduler_.cancelInvokes(*c);
      if (auto* script = c->asScript()) {
        script->removed_ = true;
        removedScripts_ = true;
      }
    }
    // objects_ owns every object; the hierarchy only points, so unhook it before freeing.
    object->transform().forgetHierarchy();
  }
}

void Engine::removeComponent(Component& component) {
  auto* script = component.asScript();
  if (script && script->enableDelivered_) {
    script->enableDelivered_ = false;
    guard(*script, "onDisable", [script] { script->onDisable(); });
  }
  scheduler_.endRunsStartedBy(component);
  scheduler_.cancelInvokes(component);
  if (script) {
    script->removed_ = true;
    removedScripts_ = true;
    // The erase below frees the component at once, so its pointer must leave the script lists
    // first.
    dropRemovedScripts();
  }
  auto& list = component.sceneObject().components_;
  std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

void Engine::freeTornDown() {
  // The purge reads removed_ from each script, so it has to come before the objects that own them
  // are freed.
  dropRemovedScripts();
  std::erase_if(objects_, [](const auto& o) { return o->removed_; });
}

void Engine::dropRemovedScripts() {
  if (!removedScripts_) return;
  auto removed = [](const Script* s) { return s->removed_; };
  std::erase_if(scripts_, removed);
  std::erase_if(newScripts_, removed);
  std::erase_if(pendingStarts_, removed);
  std::erase_if(batchScripts_, removed);
  removedScripts_ = false;
}

// ---- app services ----

void Engine::sendToBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  deliverApplicationPause(true);
}

void Engine::returnFromBackground() {
  if (!inBackground_) return;
  inBackground_ = false;
  deliverApplicationPause(false);
}

void Engine::deliverApplicationPause(bool paused) {
  // Brings in scripts attached since the last frame, so they hear of the change as well.
  mergeNewScripts();
  // The size is read again each turn, which keeps the index in bounds if a hook changes the list.
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    Script* script = scripts_[i];
    if (script->enableDelivered_) {
      guard(*script, "onApplicationPause",
            [script, paused] { script->onApplicationPause(paused); });
    }
  }
}

void Engine::drainMainThread() {
  for (;;) {
    try {
      // An exception cuts drain() short, so the loop calls it again after logging; only a normal
      // return ends it.
      mainThread_.drain();
      return;
    } catch (const std::exception& e) {
      errorLog_.error(std::string("error in a main-thread callback: ") + e.what());
    } catch (...) {
      errorLog_.error("error in a main-thread callback");
    }
  }
}

void Engine::addSystem(EngineSystem& system) {
  systems_.push_back(&system);
}

void Engine::removeSystem(EngineSystem& system) {
  std::erase(systems_, &system);
}

void Engine::reportError(const Component& holder, std::string_view where,
                         std::exception_ptr error) {
  std::string text;
  try {
    // Rethrowing is how the exception's type is recovered, so `error` must not be null. A message
    // reads like "bad index [in Door update on 'Hall']".
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "an unknown error";
  }
  errorLog_.error(text + " [in " + holder.type().name() + " " + std::string(where) + " on '" +
                  holder.sceneObject().path() + "']");
}

}  // namespace engine
