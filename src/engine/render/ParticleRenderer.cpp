/*
 * Draws the particles of the visible emitters as turned, see-through squares that face the eye.
 * Each frame `draw` skips emitters that are empty or out of view, and `fill` appends the others'
 * sprites to one shared float array, each emitter becoming a batch that remembers its range. The
 * batches are then sorted far to near, the array is uploaded once, and each batch is drawn with
 * its own blending and sprite shape. The nine floats of a sprite are laid out alike in `fill`, in
 * `drawBatch` and in the vertex shader's inputs, so a change to one has to be made in all three.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

// Per sprite: its centre and size, its colour, its turn.
constexpr int kFloatsPerSprite = 9;

// Each sprite is four corners of a strip, made from the vertex index, turned by the
// sprite's angle and laid across the eye's right and up.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColour;
layout(location = 2) in float aAngle;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  float c = cos(aAngle);
  float s = sin(aAngle);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vec3 world = aCentreSize.xyz + (uRight * turned.x + uUp * turned.y) * (aCentreSize.w * 0.5);
  vCorner = corner;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Colours come out premultiplied by their alpha: blending by alpha is then "one, one minus
// source alpha", and adding is "one, one".
constexpr const char* kFragmentShader = R"(
in vec2 vCorner;
in vec4 vColour;
uniform int uSprite;
layout(location = 0) out vec4 fragColour;
void main() {
  float r2 = dot(vCorner, vCorner);
  float shape;
  if (uSprite == 0) {
    float soft = max(1.0 - r2, 0.0);
    shape = soft * soft;
  } else if (uSprite == 1) {
    shape = smoothstep(1.0, 0.0, r2);
    shape *= shape * shape;
  } else {
    // A leaf along the sprite's X axis, pointed at both ends, with a darker vein.
    float width = 0.45 * (1.0 - vCorner.x * vCorner.x);
    shape = 1.0 - smoothstep(width - 0.08, width, abs(vCorner.y));
    shape *= 1.0 - 0.35 * (1.0 - smoothstep(0.0, 0.06, abs(vCorner.y)));
  }
  float alpha = vColour.a * shape;
  if (alpha < 0.004) discard;
  fragColour = vec4(vColour.rgb * alpha, alpha);
}
)";

// The numbers must match the branches on uSprite in the fragment shader. A value outside the enum
// is drawn as the soft sprite.
constexpr int spriteCode(engine::ParticleSprite sprite) {
  switch (sprite) {
    case engine::ParticleSprite::Soft:
      return 0;
    case engine::ParticleSprite::Spark:
      return 1;
    case engine::ParticleSprite::Leaf:
      return 2;
  }
  return 0;
}

void setVector(int location, engine::Vector3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

/// Whether `view` can see any of the particles of `emitter`, by a ball round them all.
bool seenAny(const engine::ParticleEmitter& emitter, const Frustum& view) {
  // There must be at least one particle, as `front` is read at once; `draw` passes over empty
  // emitters before it asks.
  const auto particles = emitter.particles();
  engine::Vector3 low = particles.front().position;
  engine::Vector3 high = low;
  float size = 0.0f;
  for (const engine::Particle& p : particles) {
    low = {std::min(low.x, p.position.x), std::min(low.y, p.position.y),
           std::min(low.z, p.position.z)};
    high = {std::max(high.x, p.position.x), std::max(high.y, p.position.y),
            std::max(high.z, p.position.z)};
    size = std::max(size, emitter.sizeOf(p));
  }
  // The ball is centred on the box round the particles' centres, with half its diagonal as radius.
  // A sprite's corner reaches about 0.71 of its size from its centre, at any turn, so adding the
  // largest size covers them all.
  return view.sees((low + high) / 2, (high - low).length() / 2 + size);
}

}  // namespace

engine::Result<std::unique_ptr<ParticleRenderer>> ParticleRenderer::create() {
  auto built = ShaderProgram::build(GlContext::shaderHeader(), kVertexShader, kFragmentShader);
  if (!built) return built.errors();
  return std::unique_ptr<ParticleRenderer>(new ParticleRenderer(std::move(*built)));
}

// The vertex array keeps the enabled flags and divisors set here for good. The attribute pointers
// are left to `drawBatch`, because they change with each batch.
ParticleRenderer::ParticleRenderer(ShaderProgram program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  const ShaderProgram& p = program_;
  u_ = {p.uniform("uViewProjection"), p.uniform("uRight"), p.uniform("uUp"), p.uniform("uSprite")};
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (unsigned location = 0; location < 3; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

// Appends to `sprites_` without clearing it, so that emitters follow one another in the array; the
// caller works out the range from the size before and after.
void ParticleRenderer::fill(const engine::ParticleEmitter& emitter, const SceneView& view) {
  const ViewPoint& eye = view.viewPoint();
  const engine::Vector3 forward = eye.rotation * engine::Vector3{0, 0, 1};
  const auto particles = emitter.particles();
  order_.clear();
  // Depth is measured along the eye's forward direction and not as plain distance, so sprites side
  // by side on screen at the same depth count as equal.
  for (std::uint32_t i = 0; i < particles.size(); ++i)
    order_.push_back({dot(particles[i].position - eye.position, forward), i});
  // Blending by alpha depends on the order, so the farthest go first. Adding gives the same sum in
  // any order, so the sort is spared.
  if (emitter.blend == engine::ParticleBlend::Alpha) {
    std::sort(order_.begin(), order_.end(),
              [](const Ordered& a, const Ordered& b) { return a.depth > b.depth; });
  }
  constexpr float kRadians = 3.14159265f / 180.0f;
  for (const Ordered& entry : order_) {
    const engine::Particle& p = particles[entry.index];
    const engine::Colour colour = emitter.colourOf(p);
    // Position and size, then colour, then the turn, converted from degrees to the radians that
    // the shader's cos and sin take.
    const float sprite[kFloatsPerSprite] = {p.position.x,      p.position.y, p.position.z,
                                            emitter.sizeOf(p), colour.r,     colour.g,
                                            colour.b,          colour.a,     p.angle * kRadians};
    sprites_.insert(sprites_.end(), std::begin(sprite), std::end(sprite));
  }
}

// Leaves the buffer bound, which the attribute pointers in `drawBatch` rely on.
void ParticleRenderer::upload() {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  if (sprites_.size() > bufferFloats_) {
    // Grows to the most ever drawn at once, then is only refilled.
    bufferFloats_ = sprites_.size();
    // Only makes room: the null pointer leaves the contents undefined until the call below fills
    // the part in use. `bufferFloats_` counts floats, not bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferFloats_ * sizeof(float)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sprites_.size() * sizeof(float)),
                  sprites_.data());
}

// Needs the program in use and the vertex array and sprite buffer bound, all of which `draw` sees
// to before its loop.
void ParticleRenderer::drawBatch(const Batch& batch) const {
  const engine::ParticleEmitter& emitter = *batch.emitter;
  if (emitter.blend == engine::ParticleBlend::Additive) {
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glUniform1i(u_.sprite, spriteCode(emitter.sprite));
  constexpr GLsizei stride = kFloatsPerSprite * sizeof(float);
  // The batch starts at a byte offset, and moving the attributes there stands in for a base
  // instance. A sprite is 36 bytes, so a batch whose first sprite is 10 starts at byte 360.
  const std::size_t start = static_cast<std::size_t>(batch.first) * stride;
  const auto at = [start](std::size_t floats) {
    return reinterpret_cast<const void*>(start + floats * sizeof(float));
  };
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(0));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(4));
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, at(8));
  // No attribute advances per vertex: the shader makes the corners from gl_VertexID, 0 to 3 giving
  // (-1, -1), (1, -1), (-1, 1) and (1, 1), in strip order.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
}

void ParticleRenderer::draw(const SceneView& view, const Matrix4& viewProjection) {
  const ViewPoint& eye = view.viewPoint();
  const engine::Vector3 forward = eye.rotation * engine::Vector3{0, 0, 1};
  const Frustum seen(viewProjection);
  // Clearing keeps the vectors' capacity, so later frames can reuse the memory.
  sprites_.clear();
  batches_.clear();
  for (const engine::ParticleEmitter* emitter : view.emitters()) {
    if (emitter->particles().empty()) continue;
    if (!seenAny(*emitter, seen)) continue;
    const engine::Vector3 at = emitter->transform().position();
    // Counted in sprites, not floats: 90 floats already there make this batch start at sprite 10.
    const auto first = static_cast<std::uint32_t>(sprites_.size() / kFloatsPerSprite);
    fill(*emitter, view);
    const auto count = static_cast<std::uint32_t>(sprites_.size() / kFloatsPerSprite) - first;
    // The depth is that of the emitter's own position, so emitters are ordered as wholes and the
    // particles of two that overlap are not interleaved.
    batches_.push_back({emitter, dot(at - eye.position, forward), first, count});
  }
  // With nothing to draw, this leaves before any GL state is touched.
  if (batches_.empty()) return;
  // Only the batches move. Their sprites stay where they were filled in, since each batch carries
  // its own range.
  std::sort(batches_.begin(), batches_.end(),
            [](const Batch& a, const Batch& b) { return a.depth > b.depth; });

  program_.use();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  setVector(u_.right, eye.rotation * engine::Vector3{1, 0, 0});
  setVector(u_.up, eye.rotation * engine::Vector3{0, 1, 0});
  glEnable(GL_DEPTH_TEST);
  // The scene's depth still hides sprites behind it, but sprites write none of their own, or a
  // near one's clear edges would cut holes in those drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBindVertexArray(vertexArray_);
  // Done once, after every emitter is filled in, because the batches all draw from this one store.
  upload();
  for (const Batch& batch : batches_)
    drawBatch(batch);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisable(GL_BLEND);
  // Depth writes must come back on, since with the mask off even clearing the depth buffer does
  // nothing. The depth test stays enabled, and the blend function stays as the last batch set it.
  glDepthMask(GL_TRUE);
}

}  // namespace render
