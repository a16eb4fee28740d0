/*
 * Redirects drawing into an off-screen picture and brings it back smoothed to the framebuffer that
 * was bound before. begin() notes that framebuffer, rebuilds the buffers through make() when the
 * size or the method asked for changes, and binds them; end() resolves the samples with a blit or
 * runs the filter shader over the picture. method_ is what the buffers really are, wanted_ what
 * the caller asked for. Each end() relies on the begin() before it for the buffers and the
 * framebuffer to return to.
 */
#include "engine/render/EdgeSmoother.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"

namespace render {

namespace {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
// screen, with no vertex buffer and no diagonal seam.
constexpr const char* kVertexShader = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The corners' brightness tells whether the pixel is on an edge and which way the edge
// runs; on one, two and then four samples along it are averaged, the wider average kept
// unless it strays outside the neighbourhood's range (a thin line it would wash out).
constexpr const char* kFragmentShader = R"(
uniform sampler2D uImage;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 m = texture(uImage, uv).rgb;
  float lm = luma(m);
  float nw = luma(texture(uImage, uv + vec2(-0.5, 0.5) * uTexel).rgb);
  float ne = luma(texture(uImage, uv + vec2(0.5, 0.5) * uTexel).rgb);
  float sw = luma(texture(uImage, uv + vec2(-0.5, -0.5) * uTexel).rgb);
  float se = luma(texture(uImage, uv + vec2(0.5, -0.5) * uTexel).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.05, hi * 0.15)) {
    fragColour = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -6.0, 6.0) * uTexel;
  vec3 a = 0.5 * (texture(uImage, uv - dir * (1.0 / 6.0)).rgb +
                  texture(uImage, uv + dir * (1.0 / 6.0)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uImage, uv - dir * 0.5).rgb +
                             texture(uImage, uv + dir * 0.5).rgb);
  float lb = luma(b);
  fragColour = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace

engine::Result<std::unique_ptr<EdgeSmoother>> EdgeSmoother::create() {
  auto built = ShaderProgram::build(GlContext::shaderHeader(), kVertexShader, kFragmentShader);
  if (!built) {
    engine::Errors errors = built.errors();
    for (engine::Error& error : errors)
      error.message = "the edge smoothing shader: " + error.message;
    return errors;
  }
  // std::make_unique could not reach the private constructor.
  return std::unique_ptr<EdgeSmoother>(new EdgeSmoother(std::move(*built)));
}

EdgeSmoother::EdgeSmoother(ShaderProgram program) : program_(std::move(program)) {
  texelUniform_ = program_.uniform("uTexel");
  imageUniform_ = program_.uniform("uImage");
  // It holds no attributes, but a core profile draws nothing without a vertex array bound.
  glGenVertexArrays(1, &vertexArray_);
}

EdgeSmoother::~EdgeSmoother() {
  release();
  glDeleteVertexArrays(1, &vertexArray_);
}

bool EdgeSmoother::make(int width, int height, Method method) {
  // This must come before method_ changes, since release() reads it to know whether colour_ is a
  // renderbuffer or a texture.
  release();
  width_ = width;
  height_ = height;
  method_ = method;
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (method == Method::Multisampled) {
    // A renderbuffer stands in for the texture: colour_ names it.
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // Making the colour buffer took over the renderbuffer binding, so depth is bound again. Its
    // sample count must equal the colour's or the framebuffer is not complete.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width,
                                     height);
  } else {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps, which this texture lacks. Linear filtering also
    // serves the shader: its corner reads, half a pixel off centre both ways, each average four
    // pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Reads past the border repeat the edge pixel instead of bringing in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    // depth_ is still the bound renderbuffer here, from the top of the function.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void EdgeSmoother::release() {
  // A zero framebuffer_ means nothing is held, so this may be called before the first make() and
  // twice in a row.
  if (!framebuffer_) return;
  glDeleteFramebuffers(1, &framebuffer_);
  if (method_ == Method::Multisampled) {
    glDeleteRenderbuffers(1, &colour_);
  } else {
    glDeleteTextures(1, &colour_);
  }
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
}

void EdgeSmoother::begin(int width, int height, Method method) {
  // Read before make(), which binds a framebuffer of its own.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  // The method is compared with wanted_, not method_: after a fall back to the filter the two
  // differ, and comparing method_ would rebuild the buffers every frame.
  if (width != width_ || height != height_ || method != wanted_ || !framebuffer_) {
    wanted_ = method;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Without room for the samples, or where the driver will not draw into them, the filter.
    if (method != Method::Multisampled || most < kSamples || !make(width, height, method))
      make(width, height, Method::Filtered);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
}

void EdgeSmoother::end() {
  if (method_ == Method::Multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous_));
    // Blitting from a multisampled framebuffer to a single-sampled one averages the samples. Both
    // rectangles must be the same size, and only colour is copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Binds both targets again, as reading still pointed at the picture.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  glViewport(0, 0, width_, height_);
  // The triangle has to replace every pixel, whatever depth or blending the scene left behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(imageUniform_, 0);
  // The size of one pixel in texture coordinates, by which the shader turns gl_FragCoord into a
  // place in the picture.
  glUniform2f(texelUniform_, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Only the depth test is turned back on; blending and culling stay off for whatever draws next.
  glEnable(GL_DEPTH_TEST);
}

}  // namespace render
