/*
 * Owns a depth-only framebuffer and computes the matrix that draws the sun's view into it. A frame
 * takes the matrix from fit(), draws the shadow casters between begin() and end(), then calls
 * bind() so that the main pass can sample the result. begin() stores the framebuffer it displaces
 * and end() puts it back, so the two must come in pairs and cannot nest.
 */
#include "engine/render/ShadowMap.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/render/GlApi.h"

namespace render {

engine::Result<std::unique_ptr<ShadowMap>> ShadowMap::create(int size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup compares the given depth with the stored one and yields how far the test passes, 1
  // where the given depth is no greater; the shader needs a shadow sampler for this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  // Whatever framebuffer the caller had bound is put back before the status is judged, so success
  // and failure both leave it bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading of colour are both turned off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    return engine::Error::unplaced("the shadow map's framebuffer is incomplete (status " +
                                   std::to_string(status) + ")");
  }
  return std::unique_ptr<ShadowMap>(new ShadowMap(size, framebuffer, texture));
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Matrix4 ShadowMap::fit(engine::Vector3 focus, engine::Vector3 direction, float radius, float depth,
                       int size) {
  // Seen from the sun at the world's origin, so that a still point keeps its texel.
  const Matrix4 view = Matrix4::view({}, engine::Quaternion::lookAlong(direction));
  const engine::Vector3 centre = view.transformPoint(focus);
  // With radius 50 and size 2000 a texel is 0.05 wide, so a centre at x = 1.23 snaps down to 1.20
  // and stays there until it passes 1.25.
  const float texel = 2 * radius / static_cast<float>(size);
  const float x = std::floor(centre.x / texel) * texel;
  const float y = std::floor(centre.y / texel) * texel;
  // For a focus at z = -30 and a depth of 100, ahead is 30 and the range runs from -70 to 130; the
  // near bound may be negative, as the view sits at the origin and not behind the scene.
  const float ahead = -centre.z;  // eye space looks down -Z
  return Matrix4::orthographic(x - radius, x + radius, y - radius, y + radius, ahead - depth,
                               ahead + depth) *
         view;
}

void ShadowMap::begin() {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // A depth clear obeys the depth mask, so depth writing must be on by now; SkyRenderer::draw()
  // leaves it off.
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  glViewport(0, 0, width, height);
}

void ShadowMap::bind(int unit) const {
  // The unit stays active afterwards, so later texture calls act on it until another is chosen.
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace render
