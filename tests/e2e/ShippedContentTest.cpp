/*
 * Reads the shipped scene and prefab JSON straight from disk and checks what it holds: captions on
 * controls, labels on slider ends, and mission zones placed in levels. One recursive walk flattens
 * the chosen files into a multimap from component type to the whole JSON entry, and the tests then
 * look types up in it. The expected zone names come from the mission registration functions, so
 * the data is compared with what the code registers. Each test rereads its files and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "missions/excavation/ExcavationMissionComponents.h"
#include "missions/road/RoadMissionComponents.h"
#include "missions/trees/TreeMissionComponents.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every component entry of the shipped files in `folder` whose names hold `part`, by type:
// the values each entry gives.
std::multimap<std::string, nlohmann::json> componentsIn(const char* folder, std::string_view part) {
  std::multimap<std::string, nlohmann::json> found;
  // The lambda receives itself as `self` because it cannot name itself in its own body; the
  // explicit `void` is needed for that recursive call to compile.
  auto walk = [&](auto& self, const nlohmann::json& j) -> void {
    if (j.is_object()) {
      // The walk goes on into an entry's values after recording it, so typed objects nested inside
      // one another are all found.
      if (j.contains("type") && j["type"].is_string()) found.emplace(j["type"], j);
      for (const auto& [key, value] : j.items())
        self(self, value);
    } else if (j.is_array()) {
      for (const auto& value : j)
        self(self, value);
    }
  };
  for (const auto& file : fs::directory_iterator(fs::path(CG_SHIPPED_CONTENT_DIR) / folder)) {
    // A plain substring match on the file name, in this folder only: subfolders are not entered.
    if (file.path().filename().string().find(part) == std::string::npos) continue;
    std::ifstream in(file.path());
    walk(walk, nlohmann::json::parse(in));
  }
  return found;
}

// Every component entry of the shipped levels.
std::multimap<std::string, nlohmann::json> levelComponents() {
  return componentsIn("prefabs", "Level");
}

std::vector<std::string> missionTypes() {
  engine::ComponentRegistry registry;
  registerTreeMissionComponents(registry);
  registerExcavationMissionComponents(registry);
  registerRoadMissionComponents(registry);
  std::vector<std::string> names;
  std::stringstream list(registry.names());
  // Skipping whitespace before each name turns "A, B" into "A" and "B", without a leading space
  // that would match no type.
  for (std::string name; std::getline(list >> std::ws, name, ',');)
    names.push_back(name);
  return names;
}

// What a player presses or drags says what it is for, not its object's name.
TEST(ShippedContent, EveryButtonAndDraggedSliderHasACaption) {
  int controls = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    const auto components = componentsIn(folder, ".json");
    for (const char* type : {"Button", "Slider"}) {
      for (auto [at, end] = components.equal_range(type); at != end; ++at) {
        if (!at->second.value("interactable", true)) continue;  // a progress bar
        ++controls;
        // A missing caption reads as "", so it fails just as an empty one does.
        EXPECT_FALSE(at->second.value("caption", "").empty())
            << folder << ": no caption on " << at->second.dump();
      }
    }
  }
  // Without a lower bound, a walk that found no controls would pass.
  EXPECT_GT(controls, 40) << "the menu alone has 28 buttons and a slider";
}

// A slider a level asks the player to drag says what its two ends do ("Down", "Tip").
TEST(ShippedContent, EveryDraggedSliderOfTheGameSaysWhatItsEndsDo) {
  const auto components = componentsIn("scenes", "Game.json");
  int sliders = 0;
  for (auto [at, end] = components.equal_range("Slider"); at != end; ++at) {
    if (!at->second.value("interactable", true)) continue;  // a progress bar
    ++sliders;
    EXPECT_FALSE(at->second.value("lowEndText", "").empty()) << at->second.dump();
    EXPECT_FALSE(at->second.value("highEndText", "").empty()) << at->second.dump();
  }
  // An exact count: adding or removing a draggable slider in the scene means changing it.
  EXPECT_EQ(sliders, 12);
}

TEST(ShippedContent, EveryMissionZoneIsInSomeLevel) {
  const auto components = levelComponents();
  const auto types = missionTypes();
  // Stops here if the registered set changes size, before the loop could pass on a short list.
  ASSERT_EQ(types.size(), 29u);
  for (const std::string& type : types)
    EXPECT_TRUE(components.contains(type)) << type << " is in no level";
}

// A zone whose flags choose its form is played in every form somewhere.
TEST(ShippedContent, EveryFormOfAMultiFormZoneIsInSomeLevel) {
  struct Form {
    const char* type;
    std::map<std::string, bool> flags;  // absent from the entry: false
  };
  const std::vector<Form> forms{
      {"StonePick", {{"pick", true}}},
      {"StonePick", {{"pick", false}}},
      {"LoadVehicals", {{"firstTrigger", true}}},
      {"LoadVehicals", {{"firstTrigger", false}}},
      {"PlayerChange", {{"second", false}}},
      {"PlayerChange", {{"second", true}}},
      {"FillingConcreate", {{"concreate", true}}},
      {"FillingConcreate", {{"concreate", false}, {"startRoad", true}}},
      {"FillingConcreate", {{"concreate", false}, {"startRoad", false}}},
      {"PostionFAst", {{"Comp", false}}},
      {"PostionFAst", {{"Comp", true}}},
      {"PostionReset", {{"sencond", false}}},
      {"PostionReset", {{"sencond", true}}},
  };
  const auto components = levelComponents();
  for (const Form& form : forms) {
    const auto [first, last] = components.equal_range(form.type);
    // One single entry must match every listed flag. An entry giving neither flag of
    // FillingConcreate counts as the false/false form, while one with `concreate` true matches the
    // first form whatever its `startRoad`.
    const bool present = std::any_of(first, last, [&](const auto& entry) {
      return std::all_of(form.flags.begin(), form.flags.end(), [&](const auto& flag) {
        return entry.second.value(flag.first, false) == flag.second;
      });
    });
    std::string text = form.type;
    for (const auto& [name, value] : form.flags)
      text += std::string(" ") + name + "=" + (value ? "true" : "false");
    EXPECT_TRUE(present) << text << " is in no level";
  }
}

}  // namespace
}  // namespace game
