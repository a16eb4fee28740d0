#include "headless/GameData.h"

#include <system_error>

namespace headless {

std::filesystem::path gameDataDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the relative path still works when started from its own folder.
  const std::filesystem::path bin = ec ? std::filesystem::path(".") : exe.parent_path();
  return (bin / CG_DATA_FROM_BIN).lexically_normal();
}

std::filesystem::path hudFontFile() {
  return gameDataDirectory() / "fonts" / "DejaVuSans.ttf";
}

}  // namespace headless
