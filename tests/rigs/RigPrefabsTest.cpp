/*
 * Loads the machine prefabs through the engine's own content and scene loaders and checks that
 * they read without errors, that nothing jumps from its rest pose at speed 0, and that a labelled
 * stick push moves the tool the way its label says. Each test starts with load(), which builds a
 * one-scene content tree in the fixture's data directory. The two tests that run the machines then
 * hand that content to the scene manager, load scene 0, add the sticks and step physics. Their
 * verdicts come from comparing transforms before and after the pushes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/VehicleComponents.h"
#include "rigs/EarthMoverControllar.h"
#include "rigs/ExcivtorControllar.h"
#include "rigs/RigFixture.h"
#include "rigs/RigsComponents.h"
#include "rigs/WorkedRigs.h"

namespace game {
namespace {

// Built from the path the compiler saw for this source, so the source tree must still be in place
// when the test runs.
const std::filesystem::path kPrefabs =
    std::filesystem::path(__FILE__).parent_path() / "../../content/prefabs";

// Each name serves in load() as the prefab's file name without .json, as the object's id and as
// the prefab it refers to, so a new entry needs a file of the same name.
constexpr const char* kMachines[] = {"excavator", "earthMover", "roller", "dumpTruck",
                                     "treeCutter"};

// A scene of one instance of each machine prefab, read with the rigs' tables.
class RigPrefabsTest : public test::RigTest {
 protected:
  std::filesystem::path content() const { return dataDir_ / "content"; }
  // Makes the parent directories first, because an ofstream does not create them. The temporary
  // stream closes at the end of its statement, so the text is on disk before anything reads it.
  void write(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::create_directories((content() / relative).parent_path());
    std::ofstream(content() / relative) << text;
  }
  // Meant to run once per data directory: copy_file throws when its target already exists.
  std::shared_ptr<const engine::Content> load() {
    std::string objects;
    for (const char* m : kMachines) {
      std::filesystem::create_directories(content() / "prefabs");
      std::filesystem::copy_file(kPrefabs / (std::string(m) + ".json"),
                                 content() / "prefabs" / (std::string(m) + ".json"));
      objects += std::string(objects.empty() ? "" : ", ") + R"({"id": ")" + m +
                 R"(", "prefab": ")" + m + R"("})";
    }
    // The shipped clip and model lists: the prefabs name their sounds and models.
    std::filesystem::copy(kPrefabs / "../models", content() / "models");
    // Keeps the shipped build settings and replaces only the scene list, so that index 0 is the
    // scene written below.
    nlohmann::json build = nlohmann::json::parse(std::ifstream(kPrefabs / "../build.json"));
    build["scenes"] = nlohmann::json::array({"scenes/Rigs.json"});
    write("build.json", build.dump());
    write("scenes/Rigs.json", R"({"objects": [)" + objects + "]}");
    engine::ComponentRegistry registry;
    engine::registerEngineComponents(registry);
    engine::registerPhysicsComponents(registry);
    engine::registerVehicleComponents(registry);
    registerRigsComponents(registry);
    auto loaded = engine::Content::load(content(), std::move(registry));
    // ADD_FAILURE records the first error but does not end the test, and ASSERT_ macros cannot be
    // used in a function that returns a value. Callers therefore have to assert the returned
    // pointer.
    if (!loaded) {
      ADD_FAILURE() << loaded.errors().front().text();
      return nullptr;
    }
    return *loaded;
  }
};

TEST_F(RigPrefabsTest, EveryMachinePrefabReadsWithoutErrors) {
  const auto loaded = load();
  ASSERT_TRUE(loaded);
  // Reads the scene without passing it to engine_, so a failure here comes from the data and not
  // from stepping the machines.
  const auto result = engine::SceneLoader::read(*loaded, 0);
  EXPECT_TRUE(result) << result.errors().front().text();
}

// The joystick rigs' accumulators start at the prefabs' rest poses: at speed 0 every row
// writes its joints in place, so a mismatch would show as a jump.
TEST_F(RigPrefabsTest, JoystickRigsRestPosesMatchTheirAccumulators) {
  const auto loaded = load();
  ASSERT_TRUE(loaded);
  engine::SceneManager::of(engine_).setContent(loaded);
  const auto errors = engine::SceneManager::of(engine_).loadNow(0);
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::vector<engine::SceneObject*> joints;
  for (const auto& o : engine_.objects()) {
    if (auto* rig = o->getComponent<ExcivtorControllar>()) rig->speed = 0;
    if (auto* rig = o->getComponent<EarthMoverControllar>()) rig->speed = 0;
    // Takes every object that has a parent, on all the machines and not just the two joystick
    // rigs; the roots are left out.
    if (o->parent()) joints.push_back(o.get());
  }
  // Keeps the test from passing on a nearly empty scene, where the comparison at the end would
  // have little to check.
  ASSERT_GE(joints.size(), 20u);
  // Copied before the first step, since the transforms themselves are about to be written.
  std::vector<engine::Quaternion> rest;
  for (auto* j : joints)
    rest.push_back(j->transform().localRotation());
  auto& base = stick("BaseController");
  auto& hinge = stick("HingeController");
  // The hinge stick goes up, down, right and left; the base stick follows only the y part, so it
  // is centred in the last two rounds.
  for (auto [x, y] : {std::pair{0.0f, 1.0f}, std::pair{0.0f, -1.0f}, std::pair{1.0f, 0.0f},
                      std::pair{-1.0f, 0.0f}}) {
    base.set(0.0f, y);
    hinge.set(x, y);
    steps(1);
  }
  for (std::size_t i = 0; i < joints.size(); ++i)
    EXPECT_LT(engine::angleBetween(joints[i]->transform().localRotation(), rest[i]), 1e-3f)
        << joints[i]->path();
}

/// Where a rig's tool stands in its machine's own frame, and how its own joint is turned.
struct ToolPose {
  float height, bearing, angle;
};

// Undoing the machine's position and rotation leaves only the tool's own movement. Bearing is in
// degrees from the machine's +z towards +x: an offset of x 1, z 1 gives 45. The angle holds for a
// tool that turns about its local X only: a turn of 30 degrees has x = sin 15 and w = cos 15, so
// atan2 gives 15 and doubling restores 30.
ToolPose poseOf(const WorkedRig& rig) {
  const engine::Transform& machine = rig.transform();
  const engine::SceneObject& tool = *rig.tool();
  const engine::Quaternion q = tool.transform().localRotation();
  const engine::Vector3 p =
      machine.rotation().inverse() * (tool.transform().position() - machine.position());
  return {p.y, std::atan2(p.x, p.z) * 57.29578f, 2.0f * std::atan2(q.x, q.w) * 57.29578f};
}

// Every push of a shown stick that moves a joystick rig says what it moves, and says it
// truly: held that way, the tool goes as the words on the stick's edge promise.
TEST_F(RigPrefabsTest, EveryPushOfAJoystickRigIsLabelledAndMovesTheToolAsItSays) {
  enum class Measure { Height, Bearing, Angle };
  struct Promise {
    const char* label;
    Measure measure;
    // 1 if the measure must grow, -1 if it must shrink. For "Curl", an angle going from 10 to 4
    // gives (4 - 10) * -1 = 6, which passes.
    float sign;
  };
  const Promise promises[] = {
      {"Boom up", Measure::Height, 1},      {"Boom down", Measure::Height, -1},
      {"Swing left", Measure::Bearing, -1}, {"Swing right", Measure::Bearing, 1},
      {"Arm up", Measure::Height, 1},       {"Arm down", Measure::Height, -1},
      {"Curl", Measure::Angle, -1},         {"Dump", Measure::Angle, 1},
      {"Arms up", Measure::Height, 1},      {"Arms down", Measure::Height, -1},
      {"Curl bucket", Measure::Angle, -1},  {"Tip bucket", Measure::Angle, 1},
  };
  const auto loaded = load();
  ASSERT_TRUE(loaded);
  engine::SceneManager::of(engine_).setContent(loaded);
  ASSERT_TRUE(engine::SceneManager::of(engine_).loadNow(0).empty());
  engine::Joystick* sticks[] = {&stick("BaseController"), &stick("HingeController")};
  WorkedRig* excavator = nullptr;
  WorkedRig* earthMover = nullptr;
  for (const auto& o : engine_.objects()) {
    if (auto* rig = o->getComponent<ExcivtorControllar>()) excavator = rig;
    if (auto* rig = o->getComponent<EarthMoverControllar>()) earthMover = rig;
  }
  const struct {
    const char* machine;
    WorkedRig* rig;
    // Directions without a label are skipped below, so this count is what catches a label that has
    // gone missing.
    int labelled;  // pushes that move it
  } rigs[] = {{"excavator", excavator, 8}, {"earthMover", earthMover, 4}};
  for (const auto& r : rigs) {
    WorkedRig* rig = r.rig;
    ASSERT_TRUE(rig) << r.machine;
    ASSERT_TRUE(rig->controlsShown()) << r.machine;
    int labelled = 0;
    for (engine::Joystick* joystick : sticks) {
      for (const StickDirection direction : kStickDirections) {
        const char* label = rig->stickLabel(joystick->joystickName, direction);
        if (!label) continue;
        ++labelled;
        const Promise* promise = nullptr;
        for (const Promise& p : promises) {
          if (std::strcmp(p.label, label) == 0) promise = &p;
        }
        // Fatal, because pick() dereferences the promise. A new or reworded label needs its row in
        // the table above.
        ASSERT_TRUE(promise) << r.machine << ": no check for the label '" << label << "'";
        const float x = direction == StickDirection::Right  ? 1.0f
                        : direction == StickDirection::Left ? -1.0f
                                                            : 0.0f;
        const float y = direction == StickDirection::Up     ? 1.0f
                        : direction == StickDirection::Down ? -1.0f
                                                            : 0.0f;
        // The other way first, so that a joint at its limit has room to move.
        joystick->set(-x, -y);
        // Backs off for 64 steps against the 32 of the measured push.
        seconds(2.0);
        const ToolPose before = poseOf(*rig);
        joystick->set(x, y);
        seconds(1.0);
        // Centres the stick so that it does not go on moving the tool while the other one is
        // measured.
        joystick->release();
        const ToolPose after = poseOf(*rig);
        const auto pick = [&](const ToolPose& t) {
          switch (promise->measure) {
            case Measure::Height:
              return t.height;
            case Measure::Bearing:
              return t.bearing;
            case Measure::Angle:
              return t.angle;
          }
          return 0.0f;
        };
        // The bound is in the measure's own unit, distance for height and degrees for the others.
        // It only rules out a tool that stands still or goes the wrong way.
        EXPECT_GT((pick(after) - pick(before)) * promise->sign, 0.05f)
            << r.machine << " " << joystick->joystickName << " '" << label << "'";
      }
    }
    EXPECT_EQ(labelled, r.labelled) << r.machine;
  }
  // What the HUD asks: the labels of the rig whose sticks are all on screen.
  EXPECT_STREQ(WorkedRigs::of(engine_).stickLabel("BaseController", StickDirection::Up), "Boom up");
}

}  // namespace
}  // namespace game
