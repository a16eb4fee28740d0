// Feeds any bytes to the reader of the simulated ad network's file (--ad-network). A file
// that reads must give settings in the ranges NetworkConfig documents; one that does not
// says where.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "sdk/ads/NetworkConfig.h"

namespace {

constexpr std::string_view kFile = "fuzz-network.json";
constexpr double kDay = 86400.0;

bool within(double value, double low, double high) {
  return value >= low && value <= high;
}

void checkConfig(const adsdk::NetworkConfig& config) {
  fuzz::require(config.seed >= 0, "the seed is 0 or more");
  fuzz::require(within(config.startSeconds, 0, kDay) && within(config.lateCloseSeconds, 0, kDay),
                "start and late-close times are within a day");
  for (const std::string& unit : config.failingUnits)
    fuzz::require(!adsdk::isPublishedTestUnit(unit), "published test units never fail");
  for (const adsdk::FormatBehaviour& format : config.formats.byFormat) {
    fuzz::require(within(format.fillRate, 0, 1) && within(format.showFailureRate, 0, 1),
                  "rates are shares from 0 to 1");
    fuzz::require(within(format.loadSeconds, 0, kDay) && within(format.viewSeconds, 0, kDay) &&
                      within(format.expirySeconds, 0.001, kDay),
                  "load, view and expiry times are within a day");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = adsdk::NetworkConfig::parse(text, kFile);
  if (!parsed) {
    fuzz::requireMessagesName(engine::texts(parsed.errors()), kFile);
    return 0;
  }
  checkConfig(*parsed);
  return 0;
}
