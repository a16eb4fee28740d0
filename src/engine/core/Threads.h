#pragma once

namespace engine {

/// Whether this build can start threads. The web build without shared memory cannot: its
/// background work (scene reads, the simulated services' callbacks) runs on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace engine
