#include "screens/TaskHint.h"

#include "screens/HintBoard.h"

namespace game {

const engine::ComponentType& TaskHint::componentType() {
  static const engine::ComponentType type =
      engine::ComponentType::define<TaskHint>("TaskHint")
          .base(engine::Script::componentType())
          .field("text", &TaskHint::text)
          .field("target", &TaskHint::target)
          .field("markerHeight", &TaskHint::markerHeight)
          .done();
  return type;
}

void TaskHint::onEnable() {
  HintBoard::of(engine()).show(*this);
}

void TaskHint::onDisable() {
  HintBoard::of(engine()).hide(*this);
}

}  // namespace game
