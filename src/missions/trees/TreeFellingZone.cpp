#include "missions/trees/TreeFellingZone.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/GasPedal.h"
#include "missions/common/ZoneSteps.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

using SliderField = engine::Ref<engine::Slider> UIManager::*;

/// How one tree is felled and what follows.
struct Column {
  double fellSeconds;
  /// Whether the cutter's sound runs with the cut (the second tree's stays silent).
  bool sound;
  /// The cutting prompt hidden when the tree falls.
  SliderField doneSlider;
  /// The last tree keeps its object active and only stops listening.
  bool keepsObject;
  /// With two trees down: the closing shot, 7 s, then the level ends (last tree), or the
  /// level ends at once.
  bool closingShot;
  // Otherwise:
  bool hidesCuttingSliders;
  bool counts;
  SliderField nextSlider;  // null: none
};

constexpr int kTreesForTheEnd = 2;
constexpr double kClosingShotSeconds = 7.0;

// One column per tree, in the order of Tree.
constexpr std::array<Column, 3> kColumns{{
    {.fellSeconds = 5.0,
     .sound = true,
     .doneSlider = &UIManager::RightSlider,
     .keepsObject = false,
     .closingShot = false,
     .hidesCuttingSliders = true,
     .counts = true,
     .nextSlider = &UIManager::LeftSlider},
    {.fellSeconds = 4.0,
     .sound = false,
     .doneSlider = &UIManager::RightSlider1,
     .keepsObject = false,
     .closingShot = false,
     .hidesCuttingSliders = false,
     .counts = true,
     .nextSlider = &UIManager::LeftSlider1},
    {.fellSeconds = 4.0,
     .sound = true,
     .doneSlider = &UIManager::RightSlider2,
     .keepsObject = true,
     .closingShot = true,
     .hidesCuttingSliders = false,
     .counts = false,
     .nextSlider = nullptr},
}};

void show(const engine::Ref<engine::Slider>& slider, bool on) {
  slider->sceneObject().setActive(on);
}

}  // namespace

void TreeFellingZone::onTriggerStay(engine::Collider& other) {
  // Other tags would start runs that end at once.
  if (!other.sceneObject().compareTag("TreeCutter")) return;
  startRoutine(fell());
}

void TreeFellingZone::onTriggerExit(engine::Collider& other) {
  if (!other.sceneObject().compareTag("TreeCutter")) return;
  engine::requireComponent<engine::GasPedal>(*UIManager::instance->gassInput, "gassInput")
      .Exciviterflase();
  setCutting(false);
}

void TreeFellingZone::setCutting(bool on) {
  const Column& column = kColumns[static_cast<int>(tree_)];
  zone::setAnimating(*cutter, on, "cutter");
  if (column.sound) engine::requireComponent<engine::AudioSource>(*cutter, "cutter").setEnabled(on);
  Effect->setActive(on);
}

engine::Routine TreeFellingZone::fell() {
  const Column& column = kColumns[static_cast<int>(tree_)];
  UIManager& ui = *UIManager::instance;
  engine::requireComponent<engine::GasPedal>(*ui.gassInput, "gassInput").ExciviterPressing();
  setCutting(true);
  co_await engine::wait(column.fellSeconds);

  engine::requireComponent<engine::GasPedal>(*ui.gassInput, "gassInput").Exciviterflase();
  show(ui.*column.doneSlider, false);
  setCutting(false);
  Original->setActive(true);
  zone::hideFirstChild(sceneObject());
  if (column.keepsObject) {
    engine::requireComponent<engine::BoxCollider>(sceneObject(), "collider").setEnabled(false);
  } else {
    // Ends the runs still waiting, so the tree is counted once.
    sceneObject().setActive(false);
  }

  GameManager& game = *GameManager::instance;
  if (game.tree == kTreesForTheEnd) {
    if (column.closingShot) {
      zone::stopEngine(*game.player);
      ui.CamerEnd->setActive(true);
      game.driveCamera->setActive(false);
      ui.TFCamera->setActive(false);
      co_await engine::wait(kClosingShotSeconds);
    }
    UIManager::instance->CompleteLevel();
    co_return;
  }
  if (column.hidesCuttingSliders) {
    for (SliderField s :
         {&UIManager::RightSlider, &UIManager::RightSlider1, &UIManager::RightSlider2})
      show(ui.*s, false);
  }
  if (column.counts) ++game.tree;
  if (column.nextSlider) show(ui.*column.nextSlider, true);
}

}  // namespace game
