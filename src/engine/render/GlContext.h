#pragma once

#include <memory>
#include <string>

struct SDL_Window;

#include "engine/core/Result.h"

namespace render {

/// How the window opens.
struct WindowSettings {
  std::string title = "Construction game";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// The window follows its container's size: a browser's canvas, sized by the page.
  bool resizable = false;
  /// Wait for the display between frames.
  bool vsync = true;
};

/// An SDL window with its OpenGL context: OpenGL 3.3 core on the desktop, OpenGL ES 3.0
/// where the build targets it (CG_GLES). Shaders are written once, in the subset both
/// languages accept, and start with shaderHeader().
class GlContext {
 public:
  /// Opens the window and makes its context current, or says why it cannot (no video
  /// driver, no GL of the version asked for).
  static engine::Result<std::unique_ptr<GlContext>> open(const WindowSettings& settings);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  /// The version line and defaults every shader of this backend starts with.
  static const char* shaderHeader();

  /// The drawable size in pixels (larger than the window's on high-density displays).
  int width() const;
  int height() const;
  /// Shows the frame just drawn; with vsync, waits for the display. Then waits until the
  /// frame before it has been drawn: at most one frame is in flight, whether or not the
  /// driver's swap holds the game back (offscreen, it shows nothing and holds nothing).
  void swap();
  /// The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string driver() const;
  /// The GL_VERSION and GL_RENDERER texts.
  std::string description() const;
  SDL_Window* window() const { return window_; }

 private:
  GlContext() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;   // SDL_GLContext
  void* inFlight_ = nullptr;  // GLsync: the end of the last frame shown
  bool videoStarted_ = false;
};

}  // namespace render
