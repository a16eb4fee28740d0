#include "FuzzContent.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

// Shipped files are indented for people; a load reads every byte, and a prefab that a fuzzed
// input instantiates is read again for each input, so the copies are written compact.
void copyCompact(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.is_directory()) {
      copyCompact(entry.path(), to / entry.path().filename());
      continue;
    }
    std::ifstream in(entry.path());
    std::ofstream(to / entry.path().filename()) << nlohmann::json::parse(in).dump();
  }
}

}  // namespace

FuzzContent::FuzzContent() : directory_("content") {
  copyCompact(CG_SHIPPED_CONTENT_DIR "/prefabs", root() / "prefabs");
  copyCompact(CG_FUZZ_CONTENT_DIR, root());
}

}  // namespace fuzz
