// Feeds any bytes to the preferences reader as preferences.json. Whatever the file holds, the
// game must start: a file that does not read is reported once, reads as empty and is kept
// aside byte for byte at the first save; one that reads keeps every value through a save.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "TempDirectory.h"
#include "engine/core/ErrorLog.h"
#include "engine/services/Preferences.h"

namespace {

constexpr std::string_view kChangedKey = "control";
constexpr int kChangedValue = 2;

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// After a save, a fresh read finds the new value and every value the file held before.
void checkSaved(const fuzz::TempDirectory& directory, std::string_view original, bool readable) {
  engine::ErrorLog log;
  log.setEchoToStderr(false);
  const engine::Preferences reread(directory.path(), log);
  fuzz::require(log.count() == 0, "a saved file reads without a fault");
  fuzz::require(reread.getInt(kChangedKey) == kChangedValue, "a saved value reads back");
  if (!readable) return;
  const auto document = nlohmann::json::parse(original);
  for (const auto& [key, value] : document.items()) {
    if (key == kChangedKey) continue;
    fuzz::require(reread.getInt(key) == value.get<int>(), "a save keeps the other values");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TempDirectory directory("preferences");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  directory.empty();
  writeFile(directory.path() / "preferences.json", text);

  engine::ErrorLog log;
  log.setEchoToStderr(false);
  engine::Preferences preferences(directory.path(), log);
  fuzz::require(log.count() <= 1, "an unreadable file is reported once");
  const bool readable = log.count() == 0;
  if (!readable) {
    fuzz::require(log.lines().front().find(preferences.filePath().string()) != std::string::npos,
                  "the report names the file");
  }
  preferences.setInt(kChangedKey, kChangedValue);
  if (!readable) {
    fuzz::require(readFile(directory.path() / "preferences.json.corrupt") == text,
                  "an unreadable file is kept aside unchanged");
  }
  checkSaved(directory, text, readable);
  return 0;
}
