#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "support/GameSceneFixture.h"

namespace game::test {

/// A game scene at level 2 of the bridge mode with its vehicle driven, plus visitors that
/// carry a collider and a tag. Frames are 0.02 s, one physics step each.
class MissionZoneTest : public GameSceneTest {
 protected:
  static constexpr double kStep = 0.02;

  MissionZoneTest() {
    CommonInfos::currentLevel = 1;  // a level whose set-up leaves the driving controls alone
    build();
    frames(1, kStep);
    car(*game->player).setEnabled(true);
    ui->driveCanvas->setActive(true);
    ui->blackscreen->setActive(false);
  }
  engine::Collider& visitor(const std::string& tag) {
    auto& o = object("visitor");
    o.setTag(tag);
    return o.addComponent<engine::BoxCollider>();
  }
  /// A cutting head that real physics moves in and out of a 2 m zone at the origin; with
  /// one step per frame, every frame it spends inside is one stay, the first one too.
  engine::SceneObject& cuttingHead(const std::string& tag) {
    auto& o = object("cutting head");
    o.setTag(tag);
    o.transform().setPosition(kOutside);
    o.addComponent<engine::BoxCollider>();
    o.addComponent<engine::RigidBody>().setKinematic(true);
    head_ = &o;
    return o;
  }
  /// Keeps the head in for `stays` steps, each a stay (the step it enters in too).
  void stayFor(int stays) {
    head_->transform().setPosition({0, 0, 0});
    frames(stays, kStep);
  }
  /// Moves the head out; the exit comes with the next step.
  void leave() {
    head_->transform().setPosition(kOutside);
    frames(1, kStep);
  }
  /// Whole steps of `seconds`, rounded to the nearest.
  void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5), kStep); }

 private:
  static constexpr engine::Vector3 kOutside{-10, 0, 0};
  engine::SceneObject* head_ = nullptr;
};

}  // namespace game::test
