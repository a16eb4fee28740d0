#include "desktop/SliderText.h"

#include <cstdio>

namespace desktop {

void SliderText::write(std::string& out, std::string_view caption, float value, bool wholeNumbers) {
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.*f", wholeNumbers ? 0 : 2, static_cast<double>(value));
  // A small negative value (or -0 itself) prints as "-0": there is nothing to be negative.
  const char* shown = digits;
  if (digits[0] == '-' &&
      std::string_view(digits + 1).find_first_not_of("0.") == std::string_view::npos)
    ++shown;
  out.assign(caption);
  out += "  ";
  out += shown;
}

}  // namespace desktop
