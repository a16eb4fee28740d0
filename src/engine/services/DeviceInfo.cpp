#include "engine/services/DeviceInfo.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// The web build has no /proc: a browser tells its memory in gigabytes, rounded
// (navigator.deviceMemory, where it exists), node the machine's total; 0 when the browser
// does not tell.
// The body is JavaScript.
// clang-format off
EM_JS(int, webMemoryMegabytes, (), {
  if (typeof navigator !== 'undefined' && navigator.deviceMemory)
    return navigator.deviceMemory * 1024;
  if (typeof process === 'object' && process.versions && process.versions.node)
    return Math.floor(require('os').totalmem() / 1048576);
  return 0;
});
// clang-format on

std::optional<int> systemMemoryMegabytes() {
  const int megabytes = webMemoryMegabytes();
  if (megabytes > 0) return megabytes;
  return std::nullopt;
}
#else
std::optional<int> systemMemoryMegabytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string field;
  long long kilobytes = 0;
  while (meminfo >> field >> kilobytes) {
    if (field == "MemTotal:") {
      return static_cast<int>(std::clamp(kilobytes / 1024, 0LL,
                                         static_cast<long long>(std::numeric_limits<int>::max())));
    }
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}
#endif

}  // namespace

DeviceInfo& DeviceInfo::of(Engine& engine) {
  return engine.service<DeviceInfo>();
}

std::optional<int> DeviceInfo::memoryMegabytes() const {
  if (!memoryRead_) {
    memoryMegabytes_ = systemMemoryMegabytes();
    memoryRead_ = true;
  }
  return memoryMegabytes_;
}

}  // namespace engine
