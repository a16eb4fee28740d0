#include "screens/HintBoard.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "screens/TaskHint.h"

namespace game {

namespace {

// More hints than a level ever has on at once, so a level's switching never reallocates.
constexpr std::size_t kTypicalHints = 32;

}  // namespace

HintBoard::HintBoard(engine::Engine&) {
  shown_.reserve(kTypicalHints);
}

HintBoard& HintBoard::of(engine::Engine& engine) {
  return engine.service<HintBoard>();
}

TaskHint* HintBoard::current() const {
  TaskHint* best = nullptr;
  for (const engine::Ref<TaskHint>& ref : shown_) {
    TaskHint* hint = ref.get();
    if (hint && hint->showing() && (!best || hint->order <= best->order)) best = hint;
  }
  return best;
}

void HintBoard::show(TaskHint& hint) {
  remove(hint);
  shown_.emplace_back(hint);
}

void HintBoard::hide(TaskHint& hint) {
  remove(hint);
}

void HintBoard::remove(const TaskHint& hint) {
  // Hints of an unloaded scene are gone too.
  std::erase_if(shown_, [&hint](const engine::Ref<TaskHint>& r) {
    const TaskHint* shown = r.get();
    return !shown || shown == &hint;
  });
}

}  // namespace game
