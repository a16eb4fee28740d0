#include "engine/services/BrowserStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void BrowserStorage::persist() {
#if defined(__EMSCRIPTEN__)
  // The page's storage.js; under node there is none, and the files stay in memory.
  EM_ASM({
    if (Module['cgPersist']) Module['cgPersist']();
  });
#endif
}

}  // namespace engine
