// Feeds any bytes to the scene loader as a prefab file, instantiated by a scene, with every
// game component known. A prefab is read from the content folder, so each input is written
// there first. Errors are reported, never a crash; prefabs that load are played for a few
// frames (see SceneHarness).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "FuzzContent.h"
#include "SceneHarness.h"

namespace {

// The instance is moved and renamed, as a level's machines are.
constexpr std::string_view kScene =
    R"({"objects": [{"prefab": "fuzzed", "id": "instance", "name": "Instance",)"
    R"( "transform": {"position": [0, 0, 8]}}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  static fuzz::SceneHarness harness(content.root());
  {
    std::ofstream prefab(content.root() / "prefabs" / "fuzzed.json",
                         std::ios::binary | std::ios::trunc);
    prefab.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  harness.run("scenes/FuzzPrefab.json", kScene);
  return 0;
}
