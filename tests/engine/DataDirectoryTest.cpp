#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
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
  fs::path directory_ = root_.path() / "construction-game";
};

TEST_F(DataDirectoryTest, ErrorsAreLoggedToAFileInTheDataDirectory) {
  Engine engine(quietOptions(directory_));
  engine.errorLog().error("a fault the game survived");

  EXPECT_EQ(test::readFile(directory_ / "errors.log"), "a fault the game survived\n");
}

TEST_F(DataDirectoryTest, ASecondGameOnTheDirectorySaysSoAndLeavesTheFirstsSavesAlone) {
  auto first = std::make_unique<Engine>(quietOptions(directory_));
  first->preferences().setInt("bridgeModePlayedLevel", 3);
  {
    Engine second(quietOptions(directory_));
    ASSERT_EQ(second.errorLog().lines().size(), 1u);
    EXPECT_THAT(second.errorLog().lines().front(),
                HasSubstr("another copy of the game is using " + directory_.string()));
    EXPECT_THAT(second.errorLog().lines().front(), HasSubstr("saving is off"));
    // It plays on with the first one's progress, in memory only.
    EXPECT_EQ(second.preferences().getInt("bridgeModePlayedLevel"), 3);
    second.preferences().setInt("bridgeModePlayedLevel", 0);
    second.preferences().setInt("control", 2);
    EXPECT_EQ(second.preferences().getInt("control"), 2);
    EXPECT_EQ(second.dataDirectory().file("settings.json").write("{}"), "");
    EXPECT_FALSE(fs::exists(directory_ / "settings.json"));
    EXPECT_EQ(second.errorLog().count(), 1u) << "skipped saves are no faults";
  }
  first->preferences().setInt("RoadModePlayedLevel", 1);
  EXPECT_EQ(Json::parse(test::readFile(directory_ / "preferences.json")),
            Json({{"bridgeModePlayedLevel", 3}, {"RoadModePlayedLevel", 1}}));
  EXPECT_EQ(first->errorLog().count(), 0u);
  EXPECT_EQ(test::readFile(directory_ / "errors.log"), "") << "the second wrote to the log";

  // Once the first has gone, the next one owns the directory.
  first.reset();
  {
    Engine third(quietOptions(directory_));
    third.preferences().setInt("control", 1);
    EXPECT_EQ(third.errorLog().count(), 0u);
  }
  EXPECT_EQ(Engine(quietOptions(directory_)).preferences().getInt("control"), 1);
}

}  // namespace
}  // namespace engine
