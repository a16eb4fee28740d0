/*
 * Feeds JSON text straight to NetworkConfig::parse and checks either the settings it yields or the
 * faults it reports. The second argument serves as the label that fault messages start with. A
 * result tests true when it holds a config; otherwise its errors() go through engine::texts to
 * become strings that can be matched.
 */
#include "sdk/ads/NetworkConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace adsdk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(NetworkConfigTest, ReadsEverySettingAndKeepsDefaultsForTheRest) {
  const auto parsed = NetworkConfig::parse(R"({
    "seed": 7, "startSeconds": 0.5, "lateCloseSeconds": 0.3, "failingUnits": ["unit-a"],
    "formats": {"interstitial": {"fillRate": 0.25, "loadSeconds": 2, "viewSeconds": 3,
                                 "expirySeconds": 60, "showFailureRate": 1},
                "banner": {"fillRate": 0}}})",
                                           "net.json");
  ASSERT_TRUE(parsed);
  const auto& config = *parsed;
  EXPECT_EQ(config.seed, 7);
  EXPECT_EQ(config.startSeconds, 0.5);
  EXPECT_EQ(config.lateCloseSeconds, 0.3);
  EXPECT_THAT(config.failingUnits, ElementsAre("unit-a"));
  const auto& inter = config.behaviour(AdFormat::Interstitial);
  EXPECT_EQ(inter.fillRate, 0.25);
  EXPECT_EQ(inter.loadSeconds, 2);
  EXPECT_EQ(inter.viewSeconds, 3);
  EXPECT_EQ(inter.expirySeconds, 60);
  EXPECT_EQ(inter.showFailureRate, 1);
  // Zero is a legal fill rate, the lower end of the 0 to 1 range, and must not be mistaken for a
  // field left out, which would read as 1.
  EXPECT_EQ(config.behaviour(AdFormat::Banner).fillRate, 0);
  EXPECT_EQ(config.behaviour(AdFormat::AppOpen).fillRate, 1) << "untouched formats keep defaults";
}

TEST(NetworkConfigTest, EveryFaultIsReportedWithFileAndPlace) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Places are paths of keys and array indices counted from 0, so /failingUnits/1 is the second
  // entry, the number 3. Expected texts may be a part of the message, which is why some rows leave
  // out the file label.
  const std::vector<Case> cases = {
      {"{", "net.json: / (ad network): not valid JSON"},
      {"[]", "net.json: / (ad network): expected an object of ad network fields"},
      {R"({"fill": 1})",
       "net.json: /fill (ad network): unknown field 'fill' of ad network; its fields are: seed"},
      {R"({"seed": -1})", "net.json: /seed (ad network): expected a number from 0 to 2147483647"},
      {R"({"startSeconds": "soon"})", "net.json: /startSeconds (ad network): expected a number"},
      {R"({"formats": {"video": {}}})", "net.json: /formats/video (ad network): no such format"},
      {R"({"formats": {"banner": {"viewSeconds": 2}}})",
       "/formats/banner/viewSeconds (ad network): unknown field 'viewSeconds' of banner settings; "
       "its fields are: fillRate, loadSeconds"},
      {R"({"formats": {"rewarded": {"fillRate": 1.5}}})",
       "net.json: /formats/rewarded/fillRate (ad network): expected a number from 0 to 1, found "
       "1.5"},
      {R"({"formats": {"app-open": {"expirySeconds": 0}}})",
       "/formats/app-open/expirySeconds (ad network): expected a number from 0.001 to 86400"},
      {R"({"failingUnits": ["ok", 3]})", "/failingUnits/1 (ad network): expected a text"},
      {R"({"failingUnits": ["ca-app-pub-3940256099942544/1033173712"]})",
       "/failingUnits/0 (ad network): published test identifiers always fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = NetworkConfig::parse(c.text, "net.json");
    // Must stop the test here, since the next line takes the first error and needs a failed parse.
    ASSERT_FALSE(parsed);
    EXPECT_THAT(engine::texts(parsed.errors()).front(), HasSubstr(c.message));
  }

  // Two unrelated faults at different depths, a text as seed and an unknown banner field, show
  // that parsing goes on after the first one.
  const auto several =
      NetworkConfig::parse(R"({"seed": "x", "formats": {"banner": {"a": 1}}})", "net.json");
  EXPECT_EQ(several.errors().size(), 2u) << "all faults at once";
}

}  // namespace
}  // namespace adsdk
