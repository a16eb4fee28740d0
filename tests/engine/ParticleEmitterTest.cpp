/*
 * Writes small scenes as JSON, loads them through SceneManager, steps the engine frame by frame
 * and reads the emitter's fields and live particles back. Time moves with frames, but particles
 * are simulated only when PoseSystem poses, so tests that need particles step with drawnFrames and
 * tests of plain fields use frames. Counts that follow from a rate or a distance are compared with
 * a tolerance, while two runs of one scene must match exactly. The last test checks VisualRandom,
 * the seeded number source, without an engine.
 */
#include "engine/graphics/ParticleEmitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/graphics/PoseSystem.h"
#include "engine/graphics/VisualRandom.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class ParticleEmitterTest : public test::ContentTest {
 protected:
  // The build lists a single scene, so its index is 0, the number load() passes to loadNow.
  ParticleEmitterTest() { write("build.json", R"({"scenes": ["scenes/Main.json"]})"); }

  /// Loads a scene of `objects` and returns the load's errors.
  std::vector<std::string> load(const std::string& objects) {
    // The file must be written before useContent. Each call overwrites it, so one test can load
    // several scenes in turn in the same engine.
    write("scenes/Main.json", R"({"objects": [)" + objects + "]}");
    useContent();
    return SceneManager::of(engine_).loadNow(0);
  }

  /// One object "Dust" with an emitter of `fields` and, if given, `more` components.
  static std::string dust(const std::string& fields, const std::string& more = "") {
    // The emitter is component 0 and whatever `more` adds starts at component 1; the error paths
    // expected below rely on that order. The commas are added only for non-empty parts, since a
    // stray one would make the JSON invalid.
    return R"({"name": "Dust", "components": [{"type": "ParticleEmitter")" +
           (fields.empty() ? "" : ", " + fields) + "}" + (more.empty() ? "" : ", " + more) + "]}";
  }

  // The result of getComponent is dereferenced unchecked, so the object at this index must have an
  // emitter.
  ParticleEmitter& emitter(std::size_t object = 0) {
    return *engine_.objects()[object]->getComponent<ParticleEmitter>();
  }

  /// Frames of play, each drawn (posed as the renderer poses before it reads one).
  void drawnFrames(int count) {
    // Each frame needs its own pose: stepping all the frames first and posing once would not
    // simulate them one by one.
    for (int i = 0; i < count; ++i) {
      frames(1);
      PoseSystem::of(engine_).poseAll();
    }
  }
};

TEST_F(ParticleEmitterTest, ReadsItsFieldsFromSceneData) {
  const auto errors = load(dust(R"("rate": 30, "ratePerMetre": 4, "burst": 12,
      "maxParticles": 200, "lifetime": 2.5, "speed": 1.5, "spread": 40, "gravity": -0.3,
      "drag": 0.5, "startSize": 0.4, "endSize": 2, "spin": 90, "area": [1, 0.2, 1],
      "startColour": [0.8, 0.7, 0.5, 0.7], "endColour": [0.8, 0.7, 0.5, 0],
      "sprite": "leaf", "blend": "additive", "emitting": false)"));
  ASSERT_TRUE(errors.empty()) << errors.front();
  const ParticleEmitter& e = emitter();
  EXPECT_EQ(e.rate, 30.0f);
  EXPECT_EQ(e.ratePerMetre, 4.0f);
  EXPECT_EQ(e.burst, 12);
  EXPECT_EQ(e.maxParticles, 200);
  EXPECT_EQ(e.lifetime, 2.5f);
  EXPECT_EQ(e.gravity, -0.3f);
  EXPECT_EQ(e.area, (Vector3{1, 0.2f, 1}));
  EXPECT_EQ(e.endColour, (Colour{0.8f, 0.7f, 0.5f, 0}));
  EXPECT_EQ(e.sprite, ParticleSprite::Leaf);
  EXPECT_EQ(e.blend, ParticleBlend::Additive);
  EXPECT_FALSE(e.emitting);
}

TEST_F(ParticleEmitterTest, BadValuesNameTheFileThePlaceAndTheRange) {
  struct Case {
    const char* fields;
    const char* error;
  };
  // Errors are matched as substrings, so the first case spells out the whole path and the others
  // only its end. 2.5 lies inside 1 to 4096 and is refused for its fraction, while 181 and 0 fall
  // just outside their limits.
  const Case cases[] = {
      {R"("rate": -1)",
       "/objects/0/components/0/rate (Dust): expected a number from 0 to 2000, found -1"},
      {R"("maxParticles": 0)",
       "/maxParticles (Dust): expected a whole number from 1 to 4096, found 0"},
      {R"("maxParticles": 100000)", "/maxParticles (Dust): expected a whole number from 1 to 4096"},
      {R"("maxParticles": 2.5)", "/maxParticles (Dust): expected a whole number, found a number"},
      {R"("lifetime": 0)", "/lifetime (Dust): expected a number from 0.05 to 60, found 0"},
      {R"("spread": 181)", "/spread (Dust): expected a number from 0 to 180, found 181"},
      {R"("startSize": "big")", "/startSize (Dust): expected a number, found a text"},
      {R"("sprite": "star")", "/sprite (Dust): "},
      {R"("blend": "multiply")", "/blend (Dust): "},
  };
  for (const Case& c : cases) {
    const auto errors = load(dust(c.fields));
    // Exactly one error per case also shows that errors from the previous load are not carried
    // over.
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_THAT(errors[0], HasSubstr("scenes/Main.json: ")) << c.fields;
    EXPECT_THAT(errors[0], HasSubstr(c.error)) << c.fields;
  }
}

TEST_F(ParticleEmitterTest, ThePoolHoldsAtMostMaxParticlesAndIsMadeOnce) {
  // Demand far exceeds the pool: a burst of 50 and then 1000 a second compete for 8 places.
  ASSERT_TRUE(load(dust(R"("maxParticles": 8, "rate": 1000, "burst": 50, "lifetime": 5)")).empty());
  ParticleEmitter& e = emitter();
  EXPECT_EQ(e.capacity(), 0u) << "nothing is made before the emitter is first drawn";
  drawnFrames(1);
  EXPECT_EQ(e.particles().size(), 8u) << "a burst beyond the pool is cut to it";
  const Particle* pool = e.particles().data();
  // 120 frames are 2 seconds, less than the 5 second lifetime, so the first 8 still live and the
  // roughly 2000 particles asked for since find no room.
  drawnFrames(120);
  EXPECT_EQ(e.particles().size(), 8u);
  EXPECT_EQ(e.capacity(), 8u);
  EXPECT_EQ(e.particles().data(), pool) << "the pool is never made again";

  // Stopped, the live ones finish their lives and none come after.
  e.emitting = false;
  // Six seconds outlast the 5 second lifetime, so even the youngest particle is gone by the end.
  drawnFrames(6 * 60);
  EXPECT_TRUE(e.particles().empty());
}

TEST_F(ParticleEmitterTest, OnlyDrawnFramesSimulateAndPausedTimeFreezesThem) {
  ASSERT_TRUE(load(dust(R"("rate": 60, "lifetime": 1, "speed": 2)")).empty());
  ParticleEmitter& e = emitter();
  // One second passes without a pose. The count checked after the next step also shows that this
  // second is not made up for later.
  frames(60);
  EXPECT_EQ(e.capacity(), 0u) << "a run that draws nothing never simulates";

  // 30 frames at 60 a second are 0.5 s, and 60 × 0.5 is 30 particles; 27 to 31 pass. The lifetime
  // of 1 s means none has expired yet.
  drawnFrames(30);
  const std::size_t live = e.particles().size();
  EXPECT_NEAR(static_cast<double>(live), 29.0, 2.0) << "about rate × time";
  const Vector3 where = e.particles().front().position;
  // With the time scale at 0 the frames still run and are still posed, so it is the stopped clock
  // that must hold both count and position.
  engine_.time().setTimeScale(0);
  drawnFrames(10);
  EXPECT_EQ(e.particles().size(), live);
  EXPECT_EQ(e.particles().front().position, where);
}

TEST_F(ParticleEmitterTest, MovingEmitsByDistanceAlongTheWay) {
  ASSERT_TRUE(load(dust(R"("rate": 0, "ratePerMetre": 10, "lifetime": 10, "speed": 0)")).empty());
  ParticleEmitter& e = emitter();
  // Posing once before the first move gives the distance a starting point at x = 0.
  drawnFrames(1);
  EXPECT_TRUE(e.particles().empty()) << "standing still makes nothing";
  // Ten steps of 0.3 m make 3 m, about 3 particles a step. The 10 second lifetime keeps them all
  // alive for the count.
  for (int i = 1; i <= 10; ++i) {
    e.transform().setPosition({0.3f * static_cast<float>(i), 0, 0});
    drawnFrames(1);
  }
  EXPECT_NEAR(static_cast<double>(e.particles().size()), 30.0, 1.0) << "10 a metre over 3 m";
  // At speed 0 a particle keeps the x it was made at, so these bounds show that none is made
  // before the start or beyond the end of the path.
  for (const Particle& p : e.particles()) {
    EXPECT_GE(p.position.x, 0.0f);
    EXPECT_LE(p.position.x, 3.0f);
  }
}

TEST_F(ParticleEmitterTest, OnTheRootOnlyMotionOnTheMachineCounts) {
  ASSERT_TRUE(load(R"({"name": "Truck", "children": [{"name": "Bed", "children": [)" +
                   dust(R"("rate": 0, "ratePerMetre": 10, "lifetime": 10, "movedOn": "root")") +
                   "]}]}")
                  .empty());
  // The nesting is Truck, Bed, Dust, so the emitter is reached as the first child of the first
  // child of the scene's first object.
  SceneObject& truck = *engine_.objects()[0];
  Transform& bed = truck.child(0).transform();
  ParticleEmitter& e = *bed.child(0).sceneObject().getComponent<ParticleEmitter>();
  e.transform().setLocalPosition({0, 0, -3});
  drawnFrames(1);
  // The truck drives 20 m in all, which at 10 a metre would give about 200 particles if motion
  // through the world counted.
  for (int i = 1; i <= 10; ++i) {
    truck.transform().setPosition({0, 0, 2.0f * static_cast<float>(i)});
    drawnFrames(1);
  }
  EXPECT_TRUE(e.particles().empty()) << "driving moves the lip with the truck";
  // Tipped 60 degrees about the pivot, the lip 3 m behind it travels 3 m along the arc.
  for (int i = 1; i <= 20; ++i) {
    // The truck now stands still and only the bed turns, 20 steps of 3 degrees. The arc is 3 m ×
    // π/3, about 3.14 m, hence 31.4 particles.
    bed.setLocalEulerAngles({-3.0f * static_cast<float>(i), 0, 0});
    drawnFrames(1);
  }
  EXPECT_NEAR(static_cast<double>(e.particles().size()), 31.4, 1.5);
}

TEST_F(ParticleEmitterTest, ClipsDriveItsNumbersWithinTheirRange) {
  const std::string clip = R"({"type": "AnimationController", "clips": [{"name": "fade",
      "tracks": [
        {"component": "ParticleEmitter", "field": "rate",
         "keys": [{"time": 0, "amount": 40}, {"time": 2, "amount": 0}]},
        {"component": "ParticleEmitter", "field": "endSize",
         "keys": [{"time": 0, "amount": 1}, {"time": 2, "amount": 500}]}]}]})";
  ASSERT_TRUE(load(dust(R"("rate": 5)", clip)).empty());
  ParticleEmitter& e = emitter();
  // Plain frames are enough, because clips change fields without a pose. After 1 s the rate is
  // halfway from 40 to 0, and the scene's own 5 is overridden.
  frames(60);
  EXPECT_NEAR(e.rate, 20.0f, 0.5f);
  // 150 frames are 2.5 s, past the last key at 2 s, so both fields hold their final amounts: rate
  // 0, and endSize 500 cut to 100.
  frames(90);
  EXPECT_EQ(e.rate, 0.0f);
  EXPECT_EQ(e.endSize, 100.0f) << "kept in the number's range";
}

TEST_F(ParticleEmitterTest, ATrackOfAComponentNumberNamesBothAndAnUnknownOneIsSkipped) {
  // This track names a component but no field, which is already an error at load.
  const auto errors = load(dust("", R"({"type": "AnimationController", "clips": [{"name": "a",
      "tracks": [{"component": "ParticleEmitter", "keys": [{"time": 0, "amount": 1}]}]}]})"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("/components/1/clips/0/tracks/0 (Dust): a track of a "
                                   "component's number names both"));

  std::vector<std::string> logged;
  engine_.errorLog().addListener([&logged](std::string_view m) { logged.emplace_back(m); });
  ASSERT_TRUE(load(dust(R"("rate": 5)", R"({"type": "AnimationController", "clips": [{"name": "a",
      "tracks": [{"component": "ParticleEmitter", "field": "colour",
                  "keys": [{"time": 0, "amount": 1}]}]}]})"))
                  .empty());
  // An unknown field passes the load and is reported when the clip plays. Two frames with one
  // message show that it is not repeated each frame.
  frames(2);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_THAT(logged[0], HasSubstr("'ParticleEmitter.colour' on 'Dust', which has no such number"));
  EXPECT_EQ(emitter().rate, 5.0f);
}

TEST_F(ParticleEmitterTest, TheSameSceneShowsTheSameParticlesEveryRun) {
  const std::string fields = R"("rate": 50, "speed": 3, "spread": 60, "area": [1, 1, 1])";
  ASSERT_TRUE(load(dust(fields) + "," +
                   R"({"name": "Other", "components": [{"type": "ParticleEmitter", )" + fields +
                   "}]}")
                  .empty());
  drawnFrames(20);
  // The particles are copied because loading the next scene replaces the emitters that hold them.
  const std::vector<Particle> first(emitter(0).particles().begin(), emitter(0).particles().end());
  const std::vector<Particle> other(emitter(1).particles().begin(), emitter(1).particles().end());
  ASSERT_FALSE(first.empty());
  // Both emitters have identical fields, so only their random numbers can set the particles apart.
  EXPECT_NE(first.front().position, other.front().position)
      << "two emitters draw different numbers";

  // The scene again, in the same engine: later components, the same particles.
  ASSERT_TRUE(load(dust(fields)).empty());
  drawnFrames(20);
  // The sizes must agree before the loop indexes both lists.
  ASSERT_EQ(emitter().particles().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(emitter().particles()[i].position, first[i].position) << i;
}

// Two generators with one seed are drawn in step, and a third with the neighbouring seed must
// differ.
TEST(VisualRandomTest, ASeedGivesTheSameNumbersInRange) {
  VisualRandom a(42);
  VisualRandom b(42);
  VisualRandom c(43);
  int same = 0;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.unit();
    EXPECT_EQ(x, b.unit());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    same += x == c.unit() ? 1 : 0;
    const Vector3 d = a.inCone(30.0f);
    // The result is dropped on purpose: b must make the same calls as a, or their next unit()
    // values would no longer match.
    b.inCone(30.0f);
    EXPECT_NEAR(d.length(), 1.0f, 1e-5f);
    // The cosine of 30 degrees is about 0.86603, so for a unit vector this bounds the angle from
    // the y axis, with a sliver of room for rounding.
    EXPECT_GE(d.y, 0.866f) << "within 30 degrees of up";
  }
  // A few equal values out of 1000 are allowed, since different seeds may coincide by chance.
  EXPECT_LT(same, 5);
}

}  // namespace
}  // namespace engine
