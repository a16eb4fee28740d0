/*
 * Parses the memory size out of meminfo once, on the first request, and caches it in an optional;
 * an override set earlier fills the same optional, so the file is then never opened.
 */
#include "platform/engine/DeviceInfo.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace engine {
namespace {

int readMemTotalMegabytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string field;
  long long kilobytes = 0;
  while (meminfo >> field >> kilobytes) {
    if (field == "MemTotal:") {
      // Integer division rounds down: 2000 kB gives 1 MB.
      return static_cast<int>(std::clamp(kilobytes / 1024, 0LL,
                                         static_cast<long long>(std::numeric_limits<int>::max())));
    }
    meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

}  // namespace

int DeviceInfo::memoryMegabytes() const {
  if (!memoryMegabytes_) memoryMegabytes_ = readMemTotalMegabytes();
  return *memoryMegabytes_;
}

}  // namespace engine
