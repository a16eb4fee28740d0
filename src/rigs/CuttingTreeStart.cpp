/*
 * Drives the cutter's moving parts from a slider and parks the machine at a tree when it touches a
 * tagged marker. Slider changes go through UpDown, which sets new targets, and changer, which
 * eases the parts towards them. A trigger starts the atMarker routine, which looks the tag up in
 * kMarkers, waits, then shows that tree's slider, places the machine, flips the listed objects and
 * destroys the marker.
 */
#include "rigs/CuttingTreeStart.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/RequireComponent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace game {

namespace {

constexpr float kMarkerDrag = 10.0f;
constexpr double kBlackOutSeconds = 1.0;

using C = CuttingTreeStart;

/// What a marker switches once the cutter stands at its tree.
enum class Shown { playBtn, FTCamer, SFCamera, TFCamera, driveCamera, nextObject, nextObject1 };

struct Switch {
  Shown what;
  bool show;
};

// One row per marker tag. The slider and position are member pointers, so the table can be
// constexpr while the objects they lead to are looked up at run time.
struct Marker {
  std::string_view tag;
  engine::Ref<engine::Slider> UIManager::*slider;
  engine::Ref<engine::SceneObject> C::*position;
  std::array<Switch, 3> then;
};

// Touching "CuttingPoint1", for example, shows RightSlider1, moves the machine to treePostion1,
// hides playBtn and shows SFCamera and nextObject1. Switches are applied from left to right.
constexpr std::array<Marker, 3> kMarkers{{
    {"Fellox",
     &UIManager::RightSlider,
     &C::treePostion,
     {{{Shown::playBtn, false}, {Shown::FTCamer, true}, {Shown::nextObject, true}}}},
    {"CuttingPoint1",
     &UIManager::RightSlider1,
     &C::treePostion1,
     {{{Shown::playBtn, false}, {Shown::SFCamera, true}, {Shown::nextObject1, true}}}},
    {"CuttingPoint2",
     &UIManager::RightSlider2,
     &C::treePostion2,
     {{{Shown::TFCamera, true}, {Shown::driveCamera, false}, {Shown::playBtn, false}}}},
}};

// Gives nullptr for an object with none of the tags. The result points into the constant table, so
// it stays valid across the routine's wait.
const Marker* markerTagged(const engine::SceneObject& object) {
  for (const Marker& m : kMarkers) {
    if (object.compareTag(m.tag)) return &m;
  }
  return nullptr;
}

engine::Ref<engine::SceneObject> switched(const C& rig, Shown what) {
  switch (what) {
    case Shown::playBtn:
      return UIManager::instance->playBtn;
    case Shown::FTCamer:
      return UIManager::instance->FTCamer;
    case Shown::SFCamera:
      return UIManager::instance->SFCamera;
    case Shown::TFCamera:
      return UIManager::instance->TFCamera;
    case Shown::driveCamera:
      return GameManager::instance->driveCamera;
    case Shown::nextObject:
      return rig.nextObject;
    case Shown::nextObject1:
      return rig.nextObject1;
  }
  return {};
}

}  // namespace

const engine::ComponentType& CuttingTreeStart::componentType() {
  static const engine::ComponentType type = engine::ComponentType::define<C>("CuttingTreeStart")
                                                .base(engine::Script::componentType())
                                                .field("slider", &C::slider)
                                                .field("TopShaffit", &C::TopShaffit)
                                                .field("lid", &C::lid)
                                                .field("hholder", &C::hholder)
                                                .field("treePostion", &C::treePostion)
                                                .field("treePostion1", &C::treePostion1)
                                                .field("treePostion2", &C::treePostion2)
                                                .field("nextObject", &C::nextObject)
                                                .field("nextObject1", &C::nextObject1)
                                                .field("rotationSpeed", &C::rotationSpeed)
                                                .operation("UpDown", &C::UpDown)
                                                .operation("changer", &C::changer)
                                                .done();
  return type;
}

// Shared by UpDown and changer, so the parts that receive targets are the same ones that are
// eased.
const std::array<CuttingTreeStart::Easing::Part, 3>& CuttingTreeStart::parts() {
  static const std::array<Easing::Part, 3> table{{
      {&C::TopShaffit, &C::topShafit, -1.0f},
      {&C::lid, &C::lidRotation, 0.89f},
      {&C::hholder, &C::hholderRotation, -0.29f},
  }};
  return table;
}

void CuttingTreeStart::onEnable() {
  Easing::listen(*this, *slider, [](CuttingTreeStart& rig, float value) { rig.UpDown(value); });
}

void CuttingTreeStart::UpDown(float value) {
  // "changer" is passed as text and is registered under that name in componentType, so the two
  // strings must change together.
  Easing::retarget(*this, parts(), value, "changer");
}

void CuttingTreeStart::changer() {
  Easing::ease(*this, parts(), rotationSpeed);
}

void CuttingTreeStart::onTriggerEnter(engine::Collider& other) {
  // Runs for whatever enters; atMarker ends at once when the tag is not in the table. The object
  // goes in as a Ref because the routine outlives this call.
  startRoutine(atMarker(engine::Ref<engine::SceneObject>(other.sceneObject())));
}

engine::Routine CuttingTreeStart::atMarker(engine::Ref<engine::SceneObject> marker) {
  const Marker* column = markerTagged(*marker);
  if (!column) co_return;
  UIManager::instance->BlackScreen();
  engine::requireComponent<engine::RigidBody>(*GameManager::instance->secondExcevator,
                                              "secondExcevator")
      .setDrag(kMarkerDrag);
  // Drag is already raised at this point, so the machine slows during the second of waiting; the
  // move and the switches come after it.
  co_await engine::wait(kBlackOutSeconds);

  ((*UIManager::instance).*column->slider)->sceneObject().setActive(true);
  engine::Transform& cutter = GameManager::instance->secondExcevator->transform();
  const engine::Transform& at = (this->*column->position)->transform();
  // World values go in as local ones, as the machine has always been placed.
  cutter.setLocalPosition(at.position());
  cutter.setLocalRotation(at.rotation());
  for (const Switch& s : column->then)
    switched(*this, s.what)->setActive(s.show);
  // The marker may have been destroyed during the wait, so it is checked again. Removing it last
  // keeps it from starting the routine again later.
  if (engine::SceneObject* gone = marker.get()) engine().destroy(*gone);
}

bool CuttingTreeStart::controlsShown() const {
  return shownToWork(slider);
}

engine::SceneObject* CuttingTreeStart::tool() const {
  return TopShaffit.get();
}

}  // namespace game
