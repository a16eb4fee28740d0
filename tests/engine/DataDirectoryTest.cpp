/*
 * Starts several engines on one data directory to check which of them may save there. The first
 * owns it until it is destroyed; a second one beside it reads the saved progress but keeps its own
 * changes in memory, and a later one takes over. The files are read back from disk to show what
 * was really written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Preferences.h"
#include "support/SavedFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Json = nlohmann::json;

using test::quietOptions;

class DataDirectoryTest : public ::testing::Test {
 protected:
  test::TemporaryDirectory root_{"cg-data-dir"};
  // Only the path is put together here; the fixture does not create this folder.
  fs::path directory_ = root_.path() / "construction-game";
};

TEST_F(DataDirectoryTest, ErrorsAreLoggedToAFileInTheDataDirectory) {
  Engine engine(quietOptions(directory_));
  DataDirectory::of(engine);
  engine.errorLog().error("a fault the game survived");

  EXPECT_EQ(test::readFile(directory_ / "errors.log"), "a fault the game survived\n");
}

TEST_F(DataDirectoryTest, ASecondGameOnTheDirectorySaysSoAndLeavesTheFirstsSavesAlone) {
  auto first = std::make_unique<Engine>(quietOptions(directory_));
  // Set before the second engine starts, so that there is saved progress for it to find.
  engine::Preferences::of(*first).setInt("bridgeModePlayedLevel", 3);
  {
    Engine second(quietOptions(directory_));
    DataDirectory::of(second);
    ASSERT_EQ(second.errorLog().lines().size(), 1u);
    EXPECT_THAT(second.errorLog().lines().front(),
                HasSubstr("another copy of the game is using " + directory_.string()));
    EXPECT_THAT(second.errorLog().lines().front(), HasSubstr("saving is off"));
    // It plays on with the first one's progress, in memory only.
    EXPECT_EQ(engine::Preferences::of(second).getInt("bridgeModePlayedLevel"), 3);
    // Replaces the 3 for the second engine alone; the file read further down still holds 3.
    engine::Preferences::of(second).setInt("bridgeModePlayedLevel", 0);
    engine::Preferences::of(second).setInt("control", 2);
    EXPECT_EQ(engine::Preferences::of(second).getInt("control"), 2);
    EXPECT_EQ(engine::DataDirectory::of(second).file("settings.json").write("{}"), "");
    EXPECT_FALSE(fs::exists(directory_ / "settings.json"));
    EXPECT_EQ(second.errorLog().count(), 1u) << "skipped saves are no faults";
  }
  engine::Preferences::of(*first).setInt("RoadModePlayedLevel", 1);
  EXPECT_EQ(Json::parse(test::readFile(directory_ / "preferences.json")),
            Json({{"bridgeModePlayedLevel", 3}, {"RoadModePlayedLevel", 1}}));
  EXPECT_EQ(first->errorLog().count(), 0u);
  EXPECT_EQ(test::readFile(directory_ / "errors.log"), "") << "the second wrote to the log";

  // Once the first has gone, the next one owns the directory.
  first.reset();
  {
    // The inner block destroys this engine before the fourth one starts, so the 1 read there has
    // to come from disk.
    Engine third(quietOptions(directory_));
    engine::Preferences::of(third).setInt("control", 1);
    EXPECT_EQ(third.errorLog().count(), 0u);
  }
  Engine fourth(quietOptions(directory_));
  EXPECT_EQ(engine::Preferences::of(fourth).getInt("control"), 1);
}

}  // namespace
}  // namespace engine
