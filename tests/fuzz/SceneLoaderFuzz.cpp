// Feeds any bytes to the scene loader as a scene file, with every game component known. It
// must report errors, never crash, hang or leak; scenes that load are played for a few
// frames (see SceneHarness).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzContent.h"
#include "SceneHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  static fuzz::SceneHarness harness(content.root());
  harness.run("scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
