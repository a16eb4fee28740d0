/*
 * Drives the loading, hitching and unloading zones of the excavation missions and checks what each
 * switches on, off or over at set moments. Builder functions make each zone together with the
 * objects its fields refer to, mostly hidden or undriven at first, so that a change can be seen. A
 * test then calls onTriggerEnter itself with a tagged visitor, steps time with seconds() and reads
 * the zone, the shared game and ui objects and the camera. Many delays are bracketed by one check
 * 0.02 s before the moment and one at it, so the waits add up and their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "missions/excavation/LoadVehicals.h"
#include "missions/excavation/TrailerAttech.h"
#include "missions/excavation/UnLoadSec.h"
#include "missions/excavation/UnloadTrigger.h"
#include "support/MissionZoneFixture.h"

namespace game {
namespace {

// The builders and the readers depend on each other: the readers look up children by index and
// components without a null check, so they work only on zones made by the builders here.
class HaulingZonesTest : public test::MissionZoneTest {
 protected:
  /// A trigger zone with a first child, carrying Zone.
  template <class Zone>
  Zone& zone(const std::string& name) {
    auto& o = object(name);
    o.addComponent<engine::BoxCollider>().setTrigger(true);
    // The marker has to be the first object parented to the zone, because marker() reads child 0.
    object("zone marker").transform().setParent(&o.transform());
    return o.addComponent<Zone>();
  }
  engine::SceneObject& hidden(const std::string& name) {
    auto& o = object(name);
    o.setActive(false);
    return o;
  }
  engine::SceneObject& hiddenChild(engine::SceneObject& parent) {
    auto& o = hidden("child");
    o.transform().setParent(&parent.transform());
    return o;
  }
  engine::SceneObject& drivable(const std::string& name) {
    auto& o = object(name);
    o.addComponent<engine::RigidBody>();
    // The controller starts disabled. The tests find these machines undriven until the moment of
    // handover, so a driven one has been handed over by the zone.
    o.addComponent<engine::CarController>().setEnabled(false);
    return o;
  }

  // Builds either form of the loading zone with the same full set of objects, so that a test can
  // also check that the parts of the other form stay untouched.
  LoadVehicals& loader(bool firstForm) {
    auto& z = zone<LoadVehicals>(firstForm ? "first loading zone" : "second loading zone");
    z.firstTrigger = firstForm;
    z.cutter = drivable("cutter");
    z.secondTrigger = hidden("secondTrigger");
    z.dummytruck = object("dummytruck");
    // Two children, because the form decides which one is shown: the first form shows child 0 and
    // the second shows child 1. Both start hidden, so showing the wrong one is caught too.
    hiddenChild(*z.dummytruck);
    hiddenChild(*z.dummytruck);
    z.maintruck = hidden("maintruck");
    // The body must be parented before truckBody() is called on the next line, since that reads
    // child 0 of the truck. It starts kinematic so that its release at the end of the second form
    // can be seen.
    object("truck body").transform().setParent(&z.maintruck->transform());
    truckBody(z).addComponent<engine::RigidBody>().setKinematic(true);
    z.loadToSeen = hidden("loadToSeen");
    z.EndPoint = hidden("EndPoint");
    return z;
  }
  TrailerAttech& hitch() {
    auto& z = zone<TrailerAttech>("hitching zone");
    // The renderer sits on the zone object itself, since an entry by the player turns off the
    // zone's own drawing as well as its collider.
    z.sceneObject().addComponent<engine::MeshRenderer>();
    z.dummyPlayer = hidden("dummyPlayer");
    z.Animation = hidden("Animation");
    z.Excivater = drivable("Excivater");
    return z;
  }

  static engine::SceneObject& marker(const engine::Script& z) { return z.sceneObject().child(0); }
  static engine::SceneObject& truckBody(const LoadVehicals& z) { return z.maintruck->child(0); }
  // Needs a BoxCollider on the zone, which zone() adds; the result of the lookup is dereferenced
  // unchecked.
  static bool colliderOn(const engine::Script& z) {
    return z.sceneObject().getComponent<engine::BoxCollider>()->enabled();
  }
};

TEST_F(HaulingZonesTest, OtherTagsLeaveTheLoadingAndHitchingZonesAloneAndPlayerTakesOneEntry) {
  LoadVehicals& first = loader(true);
  LoadVehicals& second = loader(false);
  TrailerAttech& hitching = hitch();
  std::vector<engine::Script*> zones{&first, &second, &hitching};
  // The lower-case "player" shows that the tag comparison minds case, and "Cutter" that the
  // machine about to take over cannot start the zone itself.
  for (const char* tag : {"Untagged", "player", "stone", "Cutter"}) {
    for (auto* z : zones)
      z->onTriggerEnter(visitor(tag));
  }
  // Longer than the longest sequence here. Hitching ends 10 s after its entry, the loading forms
  // make their last checked changes at 6 s and 3 s, so a run wrongly started would have left its
  // marks by now.
  seconds(11);
  for (auto* z : zones) {
    EXPECT_TRUE(colliderOn(*z));
    EXPECT_TRUE(marker(*z).activeSelf());
    EXPECT_TRUE(z->sceneObject().activeSelf());
  }
  EXPECT_TRUE(hitching.sceneObject().getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(shown(game->player));
  EXPECT_TRUE(car(*game->player).isDriven());
  EXPECT_TRUE(car(*game->player).engineRunning());
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(ui->blackscreen));
  for (auto* z : {&first, &second}) {
    EXPECT_TRUE(shown(z->cutter));
    EXPECT_FALSE(shown(z->loadToSeen));
    EXPECT_FALSE(shown(z->EndPoint));
  }
  EXPECT_FALSE(shown(hitching.Animation));

  for (auto* z : {&first, &second}) {
    SCOPED_TRACE(z->firstTrigger ? "first form" : "second form");
    // The collider goes off within the entry call itself, with no time passing, so physics can
    // report no further entry to this zone.
    z->onTriggerEnter(visitor("Player"));
    EXPECT_FALSE(colliderOn(*z));
  }
  // Both loading forms are past their last step by now, and their zone objects are still active.
  // The hitching zone differs: it deactivates itself at the end of its run.
  seconds(10);
  EXPECT_TRUE(first.sceneObject().activeSelf());
  EXPECT_TRUE(second.sceneObject().activeSelf());
}

TEST_F(HaulingZonesTest, TheFirstLoadingZonePlaysTheCutSceneAndHandsDrivingToTheCutter) {
  LoadVehicals& z = loader(true);
  // The distance matters: with the cutter close by, the camera could get there by following alone,
  // and the check that it is still more than 0.5 away just before the reset would fail.
  z.cutter->transform().setPosition({100, 0, 0});
  z.onTriggerEnter(visitor("Player"));
  EXPECT_FALSE(marker(z).activeSelf());
  EXPECT_TRUE(z.dummytruck->child(0).activeSelf());
  EXPECT_FALSE(z.dummytruck->child(1).activeSelf());
  EXPECT_FALSE(shown(game->player));
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(z.loadToSeen));

  // Handover comes 5 s after the entry (4.98 + 0.02), and the camera distance drops from 8 to 7 in
  // the same step.
  seconds(4.98);
  EXPECT_FALSE(car(*z.cutter).isDriven());
  EXPECT_EQ(camera().distance, 8.0f);
  seconds(0.02);
  EXPECT_TRUE(car(*z.cutter).isDriven());
  EXPECT_EQ(camera().distance, 7.0f);

  // The camera is still on its way to the cutter, 100 m off, until the reset puts it there.
  auto behindCutter = [&] {
    // The offset is in world axes, with 7 matching the camera distance set at handover. It lies
    // behind the cutter only because this test never turns it.
    return z.cutter->transform().position() + engine::Vector3{0, camera().height, -7};
  };
  // One second after the handover, 6 s after the entry, the cut-scene object gives way to the
  // drive canvas and the second trigger, and the camera snaps into place.
  seconds(0.98);
  EXPECT_GT(engine::distance(camera().transform().position(), behindCutter()), 0.5f);
  EXPECT_TRUE(shown(z.loadToSeen));
  EXPECT_FALSE(shown(z.secondTrigger));
  EXPECT_FALSE(shown(ui->driveCanvas));
  seconds(0.02);
  EXPECT_LT(engine::distance(camera().transform().position(), behindCutter()), 1e-3f);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(z.loadToSeen));
  EXPECT_TRUE(shown(z.secondTrigger));
  EXPECT_FALSE(shown(game->player));
  EXPECT_TRUE(car(*z.cutter).isDriven());
}

TEST_F(HaulingZonesTest, TheSecondLoadingZoneSwapsInTheLoadedTruckBehindItsOwnOverlay) {
  LoadVehicals& z = loader(false);
  z.onTriggerEnter(visitor("Player"));
  EXPECT_TRUE(z.dummytruck->child(1).activeSelf());
  EXPECT_FALSE(z.dummytruck->child(0).activeSelf());
  EXPECT_TRUE(shown(z.EndPoint));
  EXPECT_TRUE(shown(ui->blackscreen));
  // The cutter is both frozen and hidden at the entry; its body can still be read while the object
  // is inactive.
  EXPECT_TRUE(body(*z.cutter).isKinematic());
  EXPECT_FALSE(shown(z.cutter));

  // The swap comes at 2 s. Unlike the first form, which hides its marker at the entry, this one
  // keeps the marker until the trucks change places.
  seconds(1.98);
  EXPECT_TRUE(marker(z).activeSelf());
  EXPECT_FALSE(shown(z.maintruck));
  EXPECT_TRUE(shown(z.dummytruck));
  seconds(0.02);
  EXPECT_FALSE(marker(z).activeSelf());
  EXPECT_TRUE(shown(z.maintruck));
  EXPECT_FALSE(shown(z.dummytruck));

  // The overlay lifts 3 s after the entry, one second after the swap, and the truck body stops
  // being kinematic in the same step, so physics moves it only once it is in view.
  seconds(0.98);
  EXPECT_TRUE(shown(ui->blackscreen));
  EXPECT_TRUE(body(truckBody(z)).isKinematic());
  seconds(0.02);
  EXPECT_FALSE(shown(ui->blackscreen));
  EXPECT_FALSE(body(truckBody(z)).isKinematic());
  // The player's vehicle keeps driving.
  EXPECT_TRUE(shown(game->player));
  EXPECT_TRUE(car(*game->player).isDriven());
}

TEST_F(HaulingZonesTest, HitchingStopsThePlayerAndPassesDrivingToTheExcavatorAfterTheCutScene) {
  TrailerAttech& z = hitch();
  z.onTriggerEnter(visitor("Player"));
  // Stopping the player takes effect at the entry, under the overlay, while the vehicle itself is
  // only swapped for the dummy a second later.
  EXPECT_EQ(body(*game->player).drag(), 10.0f);
  EXPECT_FALSE(car(*game->player).engineRunning());
  EXPECT_FALSE(colliderOn(z));
  EXPECT_FALSE(z.sceneObject().getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(shown(ui->blackscreen));

  seconds(0.98);
  EXPECT_TRUE(marker(z).activeSelf());
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_TRUE(shown(game->player));
  seconds(0.02);
  EXPECT_FALSE(marker(z).activeSelf());
  EXPECT_EQ(camera().distance, 9.0f);
  EXPECT_EQ(camera().height, 3.0f);
  EXPECT_FALSE(shown(game->player));
  EXPECT_TRUE(shown(z.dummyPlayer));
  EXPECT_TRUE(shown(z.Animation));
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(shown(ui->driveCanvas));

  // The drive camera is off for the 5 s of the cut-scene and returns at 6 s, together with
  // driving, which now belongs to the excavator.
  seconds(4.98);
  EXPECT_FALSE(shown(game->driveCamera));
  EXPECT_FALSE(car(*z.Excivater).isDriven());
  seconds(0.02);
  EXPECT_TRUE(shown(game->driveCamera));
  EXPECT_TRUE(car(*z.Excivater).isDriven());

  // The canvas follows 4 s after the handover, 10 s after the entry, and the zone removes itself
  // in that step. The excavator stays driven after the zone is gone.
  seconds(3.98);
  EXPECT_FALSE(shown(ui->driveCanvas));
  EXPECT_TRUE(shown(z.Animation));
  EXPECT_TRUE(z.sceneObject().activeSelf());
  seconds(0.02);
  EXPECT_TRUE(shown(ui->driveCanvas));
  EXPECT_FALSE(shown(z.Animation));
  EXPECT_FALSE(z.sceneObject().activeSelf());
  EXPECT_TRUE(car(*z.Excivater).isDriven());
}

// A second entry half a second after the first starts a run that ends unfinished when the
// first run removes the point: the slider animation, hidden again, stays hidden.
TEST_F(HaulingZonesTest, AnyColliderStartsAnUnloadingPointThatLeavesItsOwnScreenUp) {
  UnloadTrigger& first = zone<UnloadTrigger>("first unloading point");
  first.sliderAnimation = hidden("sliderAnimation");
  UnLoadSec& second = zone<UnLoadSec>("second unloading point");
  // Holds the screens of both unloading points, so that each case also proves that the other
  // point's screens stay hidden. unLoadSlider1 is a component, hence the step to its scene object.
  const std::vector<engine::SceneObject*> screens{&*ui->unLoadDumper,
                                                  &*ui->unLoadSlider,
                                                  &*ui->completeAnimation,
                                                  &*ui->unLoadDumper1,
                                                  &ui->unLoadSlider1->sceneObject(),
                                                  &*ui->sliderAnimation,
                                                  &*first.sliderAnimation};

  struct Case {
    const char* name;
    UnloadingPoint& point;
    const char* tag;
    std::vector<engine::SceneObject*> shownAfter1s;
    // The object that appears in the same step in which the point deactivates itself, 3 s after
    // the entry.
    engine::SceneObject* shownAsItGoes;
  };
  const Case cases[] = {
      {"UnloadTrigger",
       first,
       "Untagged",
       {&*ui->unLoadDumper, &*ui->unLoadSlider, &*ui->completeAnimation},
       &*first.sliderAnimation},
      {"UnLoadSec",
       second,
       "stone",
       {&*ui->unLoadDumper1, &ui->unLoadSlider1->sceneObject()},
       &*ui->sliderAnimation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share the player, camera and ui, and a finished run leaves the player hidden and
    // its screens up. Everything checked below is therefore put back first.
    for (auto* s : screens)
      s->setActive(false);
    game->player->setActive(true);
    body(*game->player).setDrag(0);
    game->driveCamera->setActive(true);
    ui->driveCanvas->setActive(true);
    ui->blackscreen->setActive(false);

    c.point.onTriggerEnter(visitor(c.tag));
    EXPECT_EQ(body(*game->player).drag(), 10.0f);
    EXPECT_FALSE(marker(c.point).activeSelf());
    EXPECT_TRUE(shown(ui->blackscreen));
    seconds(0.5);
    // This run trails the first by 0.5 s, so its last step would fall due at 3.5 s, after the
    // first run has deactivated the point at 3 s.
    c.point.onTriggerEnter(visitor("Player"));

    seconds(0.48);
    EXPECT_TRUE(shown(game->player));
    for (auto* s : screens)
      EXPECT_FALSE(s->activeSelf());
    seconds(0.02);
    EXPECT_FALSE(shown(game->player));
    EXPECT_FALSE(shown(ui->driveCanvas));
    EXPECT_FALSE(shown(game->driveCamera));
    for (std::size_t n = 0; n < screens.size(); ++n) {
      // Each screen is checked both ways: those listed for the case must be shown, and all the
      // others must be hidden.
      const bool expected = std::ranges::count(c.shownAfter1s, screens[n]) > 0;
      EXPECT_EQ(screens[n]->activeSelf(), expected) << "screen " << n;
    }

    seconds(1.98);
    EXPECT_TRUE(c.point.sceneObject().activeSelf());
    EXPECT_FALSE(c.shownAsItGoes->activeSelf());
    seconds(0.02);
    EXPECT_TRUE(c.shownAsItGoes->activeSelf());
    EXPECT_FALSE(c.point.sceneObject().activeSelf());

    // Hidden by hand so that a second showing could be noticed. The 5 s wait runs well past 3.5 s,
    // when the trailing run would have shown it again.
    c.shownAsItGoes->setActive(false);
    seconds(5);
    EXPECT_FALSE(c.shownAsItGoes->activeSelf());
    EXPECT_FALSE(shown(game->player));
  }
}

}  // namespace
}  // namespace game
