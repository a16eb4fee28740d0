/*
 * Table-driven checks of HUD geometry, the star rating and picture loading. Each test walks a list
 * of cases under SCOPED_TRACE, so a failure names its row and new behaviour is usually pinned by
 * adding one. The geometry and rating tests compare plain numbers and open no window. The picture
 * test reads from disk, first the shipped content folder and then a temporary folder it fills
 * itself.
 */
#include "desktop/HudSkin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "desktop/VictoryCheer.h"
#include "engine/render/PictureFile.h"

namespace desktop {
namespace {

// A side shorter than 48 times the scale grows to that length about its centre, with the scale
// counted as at least 1. The 20×20 button is centred on 110, so scale 1 gives 110 ± 24, or 86 to
// 134, and scale 2 gives 110 ± 48, or 62 to 158.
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
      {"a phone's small scale still takes 48 window pixels",
       {100, 100, 120, 120},
       0.5f,
       {86, 86, 134, 134}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudSkin::touchTarget(c.rect, c.scale), c.target);
  }
}

// Alone, the upper row grows to 113.75 ± 24, or 89.75 to 137.75. With a row starting at 132 below
// it, the bottom stops at 129.75, the middle of the gap from 127.5 to 132, so the two targets meet
// without overlapping. The lists may hold the rectangle itself, which must not limit it.
TEST(HudSkinTest, ATouchTargetStopsHalfwayToTheControlsAboutIt) {
  // Dock rows as a 915×412 phone lays them out: 27.5 high with 4.5 between them.
  const HudRect upper{10, 100, 210, 127.5f};
  const HudRect lower{10, 132, 210, 159.5f};
  // The gap to this face runs from 210 to 214. A control 30 wide would reach 219 and is stopped at
  // 212, while one 200 wide does not grow sideways at all.
  const HudRect beside{214, 100, 300, 127.5f};
  const HudRect under{100, 110, 130, 120};  // a face inside this one, as a badge on a card
  const struct {
    const char* what;
    HudRect rect;
    std::vector<HudRect> others;
    HudRect target;
  } cases[] = {
      {"alone: grown both ways", upper, {upper}, {10, 89.75f, 210, 137.75f}},
      {"a row below: down to the gap's middle", upper, {upper, lower}, {10, 89.75f, 210, 129.75f}},
      {"the row below, up to the same middle", lower, {upper, lower}, {10, 129.75f, 210, 169.75f}},
      {"a face beside it, out of reach, changes nothing",
       {10, 100, 210, 110},
       {beside},
       {10, 81, 210, 129}},
      {"a face beside it in the same row: out to the gap's middle",
       {180, 100, 210, 127.5f},
       {beside},
       {171, 89.75f, 212, 137.75f}},
      {"a face it holds is left alone", upper, {under}, {10, 89.75f, 210, 137.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudSkin::touchTarget(c.rect, 0.572f, c.others), c.target);
  }
}

// A corner stays round only if neither of the edges that meet there lies on the window's border.
// The left column touches the left and bottom borders, which leaves just its top right corner.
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

// Both thresholds are inclusive: half the limit (45 of 90) still earns three stars and a quarter
// (22.5) still earns two. Anything less earns one, even with no time left.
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

  // The random suffix keeps test runs that share the temporary directory out of each other's
  // folder.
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
    // rfind with position 0 tests for a prefix, because the reader's own reason may follow the
    // fixed part of the message.
    EXPECT_EQ(read.errors().front().text().rfind(c.text, 0), 0u) << read.errors().front().text();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace desktop
