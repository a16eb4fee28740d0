#pragma once

#include <string>

#include "platform/physics/BoxCollider.h"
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
  /// Whole steps of `seconds`, rounded to the nearest.
  void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5), kStep); }
};

}  // namespace game::test
