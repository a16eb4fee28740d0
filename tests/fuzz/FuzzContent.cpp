#include "FuzzContent.h"

#include <cstddef>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

// An input may instantiate a prefab many times over, and the fuzzer soon learns to: with the
// biggest levels (up to 200 objects each) one input took tens of milliseconds, all of it
// stepping the same level again. The machines and the small levels hold every kind of part
// the big ones do.
constexpr std::size_t kLargestShippedPrefab = 4608;

std::string compact(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in).dump();
}

// Shipped files are indented for people; a load reads every byte, and a prefab that a fuzzed
// input instantiates is read again for each input, so the copies are written compact.
void copyCompact(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::size_t largest) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.is_directory()) {
      copyCompact(entry.path(), to / entry.path().filename(), largest);
      continue;
    }
    const std::string text = compact(entry.path());
    if (text.size() <= largest) std::ofstream(to / entry.path().filename()) << text;
  }
}

}  // namespace

FuzzContent::FuzzContent() : directory_("content") {
  copyCompact(CG_SHIPPED_CONTENT_DIR "/prefabs", root() / "prefabs", kLargestShippedPrefab);
  copyCompact(CG_FUZZ_CONTENT_DIR, root(), std::string::npos);
  // The machines draw parts of the shipped models, which build.json lists.
  std::filesystem::copy(CG_SHIPPED_CONTENT_DIR "/models", root() / "models",
                        std::filesystem::copy_options::recursive);
}

}  // namespace fuzz
