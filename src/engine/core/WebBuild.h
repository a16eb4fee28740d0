#pragma once

namespace engine {

/// Whether this is the WebAssembly build, which runs in a browser (or under node): its
/// window is the page's canvas, which the browser shows after each animation frame.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kWebBuild = true;
#else
inline constexpr bool kWebBuild = false;
#endif

}  // namespace engine
