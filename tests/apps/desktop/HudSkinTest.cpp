#include "desktop/HudSkin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "desktop/VictoryCheer.h"
#include "engine/render/PictureFile.h"

namespace desktop {
namespace {

TEST(HudSkinTest, ASmallButtonTakesAFingertipAroundItsCentreAndABigOneKeepsItsSize) {
  const struct {
    const char* what;
    HudRect rect;
    float scale;
    HudRect target;
  } cases[] = {
      {"a 20×20 button", {100, 100, 120, 120}, 1, {86, 86, 134, 134}},
      {"twice the scale, twice the fingertip", {100, 100, 120, 120}, 2, {62, 62, 158, 158}},
      {"only the short way grows", {0, 10, 200, 40}, 1, {0, 1, 200, 49}},
      {"big enough already", {0, 0, 100, 60}, 1, {0, 0, 100, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudSkin::touchTarget(c.rect, c.scale), c.target);
  }
}

TEST(HudSkinTest, APageAgainstTheWindowsEdgesIsRoundedOnlyAwayFromThem) {
  constexpr int kAll = ImDrawFlags_RoundCornersAll;
  const struct {
    const char* what;
    HudRect rect;
    int corners;
  } cases[] = {
      {"a page in the middle", {100, 100, 500, 400}, kAll},
      {"a tab hanging from the top edge", {100, 0, 500, 56}, ImDrawFlags_RoundCornersBottom},
      {"the top strip, from side to side", {0, 0, 1280, 56}, ImDrawFlags_RoundCornersNone},
      {"a column down the left edge", {0, 60, 300, 720}, ImDrawFlags_RoundCornersTopRight},
      {"the whole window", {0, 0, 1280, 720}, ImDrawFlags_RoundCornersNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudSkin::roundedCorners(c.rect, 1280, 720), c.corners);
  }
}

TEST(VictoryCheerTest, StarsCountTheShareOfTheLevelsTimeLeft) {
  const struct {
    double left, limit;
    int stars;
  } cases[] = {
      {90, 90, 3},   {45, 90, 3}, {44.9, 90, 2}, {22.5, 90, 2},
      {22.4, 90, 1}, {0, 90, 1},  {10, 0, 3},  // no clock to beat
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " of " << c.limit);
    EXPECT_EQ(VictoryCheer::stars(c.left, c.limit), c.stars);
  }
}

TEST(HudPicturesTest, ReadsAShippedCardPictureAndNamesTheFileOfAnyItCannot) {
  const auto card =
      render::PictureFile::read(CG_SHIPPED_CONTENT_DIR, "pictures/levels/bridge-0.png");
  ASSERT_TRUE(card) << card.errors().front().text();
  EXPECT_EQ(card->width, 400);
  EXPECT_EQ(card->height, 225);
  EXPECT_EQ(card->rgba.size(), 400u * 225u * 4u);

  std::random_device seed;
  const auto dir =
      std::filesystem::temp_directory_path() / ("cg-pictures-" + std::to_string(seed()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "text.png") << "not a picture";
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"gone.png", (dir / "gone.png").string() + ": cannot be read as a PNG picture: "},
      {"text.png", (dir / "text.png").string() + ": cannot be read as a PNG picture: "},
      {"../outside.png", "../outside.png: not a file in the content folder"},
      {"/etc/hostname", "/etc/hostname: not a file in the content folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto read = render::PictureFile::read(dir, c.file);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.errors().front().text().rfind(c.text, 0), 0u) << read.errors().front().text();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace desktop
