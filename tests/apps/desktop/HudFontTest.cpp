#include "desktop/HudFont.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runner/GameData.h"
#include "support/SavedFiles.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTrueType("\0\1\0\0", 4);  // how a TrueType file starts

class HudFontTest : public ::testing::Test {
 protected:
  /// A file at `name` that starts with `head`.
  fs::path file(const std::string& name, std::string_view head) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << head << "tables";
    return path;
  }

  // Each test its own folder: test runs in parallel never share one.
  engine::test::TemporaryDirectory root_{"cg-hud-font"};
  fs::path dir_ = root_.path();
};

TEST_F(HudFontTest, TheFirstPlaceThatHoldsAFontWins) {
  // A folder under the font's name, an empty file and a file that is no font are passed
  // over, and a later place never shadows an earlier.
  fs::create_directories(dir_ / "folder" / "DejaVuSans.ttf");
  const std::vector<fs::path> places{
      dir_ / "missing" / "DejaVuSans.ttf", dir_ / "folder" / "DejaVuSans.ttf",
      file("empty/DejaVuSans.ttf", ""),    file("text/DejaVuSans.ttf", "<html>"),
      file("open/DejaVuSans.ttf", "OTTO"), file("true/DejaVuSans.ttf", kTrueType)};
  const auto found = HudFont::find(places);
  ASSERT_TRUE(found) << found.errors().front().text();
  EXPECT_EQ(*found, places[4]);
}

TEST_F(HudFontTest, NoFontNamesTheFontAndEveryPlaceLookedIn) {
  const std::vector<fs::path> places{dir_ / "one" / "DejaVuSans.ttf",
                                     file("two/DejaVuSans.ttf", "garbage")};
  const auto found = HudFont::find(places);
  ASSERT_FALSE(found);
  const std::string error = found.errors().front().text();
  EXPECT_THAT(error, ::testing::HasSubstr("DejaVuSans.ttf is missing"));
  EXPECT_THAT(error, ::testing::HasSubstr(places[0].string() + ", "));
  EXPECT_THAT(error, ::testing::HasSubstr(places[1].string() + " (not a font)"));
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
  ASSERT_TRUE(found) << found.errors().front().text();
  EXPECT_EQ(*found, places.front());
}

}  // namespace
}  // namespace desktop
