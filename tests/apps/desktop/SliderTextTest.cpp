/*
 * Checks a slider's label over a table of values, shown whole or to two places, where anything
 * that rounds to zero must lose its minus sign.
 */
#include "desktop/SliderText.h"

#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

TEST(SliderTextTest, TheValueIsWholeOrToTwoPlacesAndNothingReadsAsZeroFromBothSides) {
  const struct {
    float value;
    bool whole;
    const char* expected;
  } cases[] = {
      {22, true, "Arm  22"},          {-12, true, "Arm  -12"},       {-0.0f, true, "Arm  0"},
      {-0.4f, true, "Arm  0"},        {-0.6f, true, "Arm  -1"},      {6, false, "Arm  6.00"},
      {-0.0f, false, "Arm  0.00"},    {-0.004f, false, "Arm  0.00"}, {-0.006f, false, "Arm  -0.01"},
      {-10.5f, false, "Arm  -10.50"},
  };
  // One string serves all cases, so write() has to replace the old text, not add to it.
  std::string text;
  for (const auto& c : cases) {
    SliderText::write(text, "Arm", c.value, c.whole);
    EXPECT_EQ(text, c.expected) << c.value << (c.whole ? " whole" : "");
  }
}

}  // namespace
}  // namespace desktop
