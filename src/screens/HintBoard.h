#pragma once

#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace game {

class TaskHint;

/// The task hints of an engine that are on now, in the order they came on. The player sees
/// the one of the lowest order that is not done, the one that came on last among equals;
/// when it goes, the next one shows. Hints come and go as their objects are switched;
/// reading the current one each frame allocates nothing. Get it with HintBoard::of(engine).
class HintBoard : public engine::EngineService {
 public:
  /// Made on first use by of().
  explicit HintBoard(engine::Engine& engine);

  static HintBoard& of(engine::Engine& engine);

  /// The hint shown now, or nullptr.
  TaskHint* current() const;

  /// Called by hints as they come on and go off.
  void show(TaskHint& hint);
  void hide(TaskHint& hint);

 private:
  void remove(const TaskHint& hint);

  std::vector<engine::Ref<TaskHint>> shown_;
};

}  // namespace game
