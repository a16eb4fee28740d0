#pragma once

#include <string>
#include <string_view>

namespace desktop {

/// The words a slider shows beside its track: its caption and its value, whole or to two
/// places. A value that rounds to nothing reads "0" (or "0.00"), never "-0", whichever side
/// of zero it came from.
class SliderText {
 public:
  /// Writes the text for `value` into `out`, reusing its storage.
  static void write(std::string& out, std::string_view caption, float value, bool wholeNumbers);
};

}  // namespace desktop
