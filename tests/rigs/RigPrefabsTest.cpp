/*
 * Checks the shipped machine prefabs against the rig code that reads them. load() copies the
 * prefabs into a scratch content folder, writes a one-scene build around them and loads it with
 * the engine, physics, vehicle and rigs tables. One test reads that scene and expects no errors;
 * the other runs it and checks that the joystick machines do not jump on their first push.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Content.h"
#include "platform/engine/SceneLoader.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "rigs/EarthMoverControllar.h"
#include "rigs/ExcivtorControllar.h"
#include "rigs/RigFixture.h"
#include "rigs/RigsComponents.h"

namespace game {
namespace {

// Found from this source file's path as compiled, so the source tree has to be in place when the
// tests run.
const std::filesystem::path kPrefabs =
    std::filesystem::path(__FILE__).parent_path() / "../../content/prefabs";

constexpr const char* kMachines[] = {"excavator", "earthMover", "roller", "dumpTruck",
                                     "treeCutter"};

// A scene of one instance of each machine prefab, read with the rigs' tables.
class RigPrefabsTest : public test::RigTest {
 protected:
  std::filesystem::path content() const { return dataDir_ / "content"; }
  void write(const std::filesystem::path& relative, const std::string& text) {
    std::filesystem::create_directories((content() / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(content() / relative) << text;
  }
  // Works once per content folder: copy_file throws when the target already exists. On a load
  // error it records a failure and returns null, so callers must assert on the result before using
  // it.
  std::shared_ptr<const engine::Content> load() {
    std::string objects;
    for (const char* m : kMachines) {
      std::filesystem::create_directories(content() / "prefabs");
      std::filesystem::copy_file(kPrefabs / (std::string(m) + ".json"),
                                 content() / "prefabs" / (std::string(m) + ".json"));
      objects += std::string(objects.empty() ? "" : ", ") + R"({"id": ")" + m +
                 R"(", "prefab": ")" + m + R"("})";
    }
    // The shipped clip list: the prefabs name their sounds.
    nlohmann::json build = nlohmann::json::parse(std::ifstream(kPrefabs / "../build.json"));
    // With the scene list cut down to this one, index 0 in both tests is the rigs scene.
    build["scenes"] = nlohmann::json::array({"scenes/Rigs.json"});
    write("build.json", build.dump());
    write("scenes/Rigs.json", R"({"objects": [)" + objects + "]}");
    engine::ComponentRegistry registry;
    engine::registerEngineComponents(registry);
    engine::registerPhysicsComponents(registry);
    engine::registerVehicleComponents(registry);
    registerRigsComponents(registry);
    auto loaded = engine::Content::load(content(), std::move(registry));
    if (auto* errors = std::get_if<std::vector<std::string>>(&loaded)) {
      ADD_FAILURE() << errors->front();
      return nullptr;
    }
    return std::get<std::shared_ptr<const engine::Content>>(loaded);
  }
};

TEST_F(RigPrefabsTest, EveryMachinePrefabReadsWithoutErrors) {
  const auto loaded = load();
  ASSERT_TRUE(loaded);
  const auto result = engine::SceneLoader::read(*loaded, 0);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(result.errors.empty()) << result.errors.front();
}

// The joystick rigs' accumulators start at the prefabs' rest poses: at speed 0 every row
// writes its joints in place, so a mismatch would show as a jump.
TEST_F(RigPrefabsTest, JoystickRigsRestPosesMatchTheirAccumulators) {
  const auto loaded = load();
  ASSERT_TRUE(loaded);
  engine_.scenes().setContent(loaded);
  const auto errors = engine_.scenes().loadNow(0);
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::vector<engine::SceneObject*> joints;
  for (const auto& o : engine_.objects()) {
    if (auto* rig = o->getComponent<ExcivtorControllar>()) rig->speed = 0;
    if (auto* rig = o->getComponent<EarthMoverControllar>()) rig->speed = 0;
    // Objects with a parent are the machines' parts; the roots are left out.
    if (o->parent()) joints.push_back(o.get());
  }
  // Guards against an empty pass: with no joints collected, the comparison at the end would check
  // nothing.
  ASSERT_GE(joints.size(), 20u);
  // Taken before the first step, while the parts still have the poses from the prefabs.
  std::vector<engine::Quaternion> rest;
  for (auto* j : joints)
    rest.push_back(j->transform().localRotation());
  auto& base = stick("BaseController");
  auto& hinge = stick("HingeController");
  for (auto [x, y] : {std::pair{0.0f, 1.0f}, std::pair{0.0f, -1.0f}, std::pair{1.0f, 0.0f},
                      std::pair{-1.0f, 0.0f}}) {
    // The base stick gets no sideways push, because that turns the excavator's body even at speed
    // 0 and would look like a mismatch.
    base.set(0.0f, y);
    hinge.set(x, y);
    steps(1);
  }
  for (std::size_t i = 0; i < joints.size(); ++i)
    EXPECT_LT(engine::angleBetween(joints[i]->transform().localRotation(), rest[i]), 1e-3f)
        << joints[i]->path();
}

}  // namespace
}  // namespace game
