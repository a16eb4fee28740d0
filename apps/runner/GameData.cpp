#include "runner/GameData.h"

#include <system_error>

namespace runner {

std::filesystem::path gameDataDirectory() {
#if defined(CG_PACKED_DATA_DIR)
  // The web build's files are packed into its virtual file system at a fixed folder.
  return CG_PACKED_DATA_DIR;
#endif
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the relative path still works when started from its own folder.
  const std::filesystem::path bin = ec ? std::filesystem::path(".") : exe.parent_path();
  return (bin / CG_DATA_FROM_BIN).lexically_normal();
}

}  // namespace runner
