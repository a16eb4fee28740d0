#include "desktop/HudFont.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "runner/GameData.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

class HudFontTest : public ::testing::Test {
 protected:
  HudFontTest() : dir_(fs::path(::testing::TempDir()) / "hud-font-test") {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~HudFontTest() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "font";
    return path;
  }

  fs::path dir_;
};

TEST_F(HudFontTest, TheFirstPlaceThatHoldsTheFileWins) {
  // A folder under the font's name is no font, and a later place never shadows an earlier.
  fs::create_directories(dir_ / "folder" / "DejaVuSans.ttf");
  const std::vector<fs::path> places{dir_ / "missing" / "DejaVuSans.ttf",
                                     dir_ / "folder" / "DejaVuSans.ttf", file("a/DejaVuSans.ttf"),
                                     file("b/DejaVuSans.ttf")};
  const auto found = HudFont::find(places);
  ASSERT_TRUE(std::holds_alternative<fs::path>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<fs::path>(found), places[2]);
}

TEST_F(HudFontTest, NoFontNamesTheFontAndEveryPlaceLookedIn) {
  const std::vector<fs::path> places{dir_ / "one" / "DejaVuSans.ttf",
                                     dir_ / "two" / "DejaVuSans.ttf"};
  const auto found = HudFont::find(places);
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  const std::string& error = std::get<std::string>(found);
  EXPECT_THAT(error, ::testing::HasSubstr("DejaVuSans.ttf is missing"));
  for (const fs::path& place : places)
    EXPECT_THAT(error, ::testing::HasSubstr(place.string()));
  EXPECT_THAT(error, ::testing::HasSubstr("scripts/setup-deps"));
}

TEST_F(HudFontTest, TheCopyShippedBesideTheProgramComesBeforeTheSystemFolders) {
  const std::vector<fs::path> places = HudFont::places();
  ASSERT_GE(places.size(), 2u);
  EXPECT_EQ(places.front(), runner::gameDataDirectory() / "fonts" / "DejaVuSans.ttf");
  for (const fs::path& place : places)
    EXPECT_EQ(place.filename(), "DejaVuSans.ttf");
  // The build tree mirrors the install, so the shipped copy is the one found.
  const auto found = HudFont::find(places);
  ASSERT_TRUE(std::holds_alternative<fs::path>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<fs::path>(found), places.front());
}

}  // namespace
}  // namespace desktop
