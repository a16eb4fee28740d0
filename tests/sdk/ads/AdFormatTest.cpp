#include "sdk/ads/AdFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sdk/ads/NetworkConfig.h"

namespace adsdk {
namespace {

using ::testing::HasSubstr;

/// A network configuration that gives the format spelled `name` the settings `settings`.
auto withSettings(std::string_view name, const std::string& settings) {
  return NetworkConfig::parse(
      R"({"formats": {")" + std::string(name) + R"(": {)" + settings + "}}}", "net.json");
}

// A format's row is all there is to it: its name is how timelines and configurations spell
// it, its key in "formats" reaches its own settings and no other format's, the others keep
// the defaults of their rows, and its presentation decides what may be set.
TEST(AdFormatTest, EachRowDrivesItsNameItsConfigKeyAndItsSettings) {
  std::set<std::string_view> names;
  for (const FormatRow& row : kFormats) {
    SCOPED_TRACE(std::string(row.name));
    names.insert(row.name);
    EXPECT_EQ(formatName(row.format), row.name);
    EXPECT_EQ(formatNamed(row.name), row.format);

    const auto loading = withSettings(row.name, R"("loadSeconds": 77)");
    ASSERT_TRUE(loading);
    for (const FormatRow& other : kFormats) {
      EXPECT_EQ(loading->behaviour(other.format).loadSeconds,
                other.format == row.format ? 77.0 : other.defaults.loadSeconds)
          << other.name;
    }
    EXPECT_EQ(withSettings(row.name, R"("viewSeconds": 3)").ok(), isFullScreen(row.format))
        << "only full-screen formats are viewed";
  }
  EXPECT_EQ(names.size(), kFormatCount) << "every row has a name of its own";

  const auto unknown = NetworkConfig::parse(R"({"formats": {"video": {}}})", "net.json");
  EXPECT_THAT(engine::texts(unknown.errors()).front(),
              HasSubstr("use banner, interstitial, rewarded, rewarded-interstitial or app-open"));
}

}  // namespace
}  // namespace adsdk
