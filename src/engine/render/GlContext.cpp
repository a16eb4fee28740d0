#include "engine/render/GlContext.h"

#include <SDL.h>

#include "engine/core/WebBuild.h"
#include "engine/render/GlApi.h"

namespace render {

engine::Result<std::unique_ptr<GlContext>> GlContext::open(const WindowSettings& settings) {
  std::unique_ptr<GlContext> context(new GlContext());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return engine::Error::unplaced(std::string("cannot start SDL's video (") + SDL_GetError() +
                                   "); without a display, run with SDL_VIDEODRIVER=offscreen");
  }
  context->videoStarted_ = true;
#if defined(CG_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  context->window_ =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, flags);
  if (!context->window_)
    return engine::Error::unplaced(std::string("cannot open a window (") + SDL_GetError() + ")");
  context->context_ = SDL_GL_CreateContext(context->window_);
  if (!context->context_) {
#if defined(CG_GLES)
    const char* wanted = "OpenGL ES 3.0";
#else
    const char* wanted = "OpenGL 3.3 core";
#endif
    return engine::Error::unplaced(std::string("cannot make an ") + wanted + " context (" +
                                   SDL_GetError() + ")");
  }
  // Without vsync, or where the driver has none (offscreen), frames run back to back.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return context;
}

GlContext::~GlContext() {
  if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GlContext::shaderHeader() {
#if defined(CG_GLES)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  return "#version 330 core\n";
#endif
}

int GlContext::width() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlContext::height() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlContext::swap() {
  SDL_GL_SwapWindow(window_);
  // A browser shows the canvas once the animation frame's work returns, and WebGL waits on
  // no fence.
  if constexpr (engine::kWebBuild) return;
  // Where the swap shows nothing (the offscreen driver), nothing makes a software driver
  // finish a frame: it bins frame after frame and fills them all in whichever frame runs out
  // of room, one long frame in every dozen or so. So each frame's drawing is sent off here,
  // and the game runs at most one frame ahead of it, as a swap chain would hold it.
  auto* const previous = static_cast<GLsync>(inFlight_);
  inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (!previous) return;
  // In steps, for drivers that cap the timeout.
  constexpr GLuint64 kStep = 1'000'000'000;  // ns
  GLenum waited = GL_TIMEOUT_EXPIRED;
  while (waited == GL_TIMEOUT_EXPIRED)
    waited = glClientWaitSync(previous, 0, kStep);
  glDeleteSync(previous);
}

std::string GlContext::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

std::string GlContext::description() const {
  const auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace render
