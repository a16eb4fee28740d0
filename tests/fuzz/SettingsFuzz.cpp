// Feeds any bytes to the settings reader as settings.json. A file that reads must give
// settings in the ranges the settings page offers, and write out as a file that reads back
// as the same settings; one that does not says why and leaves the settings as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/joystick/StickResponse.h"
#include "state/Settings.h"

namespace {

using game::Settings;

bool within(float value, float low, float high) {
  return value >= low && value <= high;
}

void checkRanges(const Settings& s) {
  constexpr float kLow = engine::StickResponse::kMinSensitivity;
  constexpr float kHigh = engine::StickResponse::kMaxSensitivity;
  fuzz::require(within(s.volume, 0, 1), "the volume is 0..1");
  fuzz::require(within(s.leftSensitivity, kLow, kHigh) && within(s.rightSensitivity, kLow, kHigh),
                "stick sensitivities are within the page's range");
  fuzz::require(std::find(Settings::kTextSizes.begin(), Settings::kTextSizes.end(), s.textSize) !=
                    Settings::kTextSizes.end(),
                "the text size is one the page offers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Settings read;
  const std::string problem = Settings::parse(text, read);
  if (!problem.empty()) {
    fuzz::require(read == Settings{}, "a file that does not read changes nothing");
    return 0;
  }
  checkRanges(read);
  Settings again;
  fuzz::require(Settings::parse(read.toJson(), again).empty() && again == read,
                "settings written out read back the same");
  return 0;
}
