#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

// Written in the subset that GLSL 3.30 core and GLSL ES 3.00 share; the backend's header
// supplies the version line and precision.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColour;
out float vDistance;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vColour = aColour;
  vUv = aUv;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
  vDistance = gl_Position.w;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vColour;
in float vDistance;
uniform vec4 uColour;
uniform vec4 uStripeColour;
uniform int uTexture;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uShadow;
uniform float uShadowStrength;
uniform vec3 uFogColour;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColour;
void main() {
  if (uShadow == 1) {
    // Darkest under the middle of the body, fading to nothing at the rim.
    float r = length(vUv);
    fragColour = vec4(0.0, 0.0, 0.0, uShadowStrength * (1.0 - smoothstep(0.3, 1.0, r)));
    return;
  }
  vec4 base = uColour;
  if (uTexture == 1) {
    float u = fract(vUv.x * uTiling.x + uOffset.x);
    base = u < 0.5 ? uStripeColour : uColour;
  }
  base.rgb *= vColour;
  vec3 n = normalize(vNormal);
  float lit = max(dot(n, -uLightDirection), 0.0);
  vec3 colour = base.rgb * (uAmbient + uLightColour * lit);
  float fog = 1.0 - exp(-uFogDensity * vDistance);
  fragColour = vec4(mix(colour, uFogColour, clamp(fog, 0.0, 1.0)), 1.0);
}
)";

constexpr float kFogDensity = 0.004f;

/// The level of detail for a round shape placed by `model`, from how wide it can look to an
/// eye at `eye` looking along `forward`, to which a thing one unit across one unit ahead is
/// `pixelsPerUnit` pixels across.
int detailOf(const Matrix4& model, engine::Vector3 eye, engine::Vector3 forward,
             float pixelsPerUnit) {
  const auto column = [&model](int c) {
    return engine::Vector3{model.at(0, c), model.at(1, c), model.at(2, c)};
  };
  // The unit shape stretched by its placing; its centre is the origin moved.
  const float size = std::max({column(0).length(), column(1).length(), column(2).length()});
  const float nearest = dot(column(3) - eye, forward) - size;
  if (nearest <= 0) return 0;
  return MeshData::detailFor(size * pixelsPerUnit / nearest);
}

}  // namespace

engine::Result<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
  auto built = ShaderProgram::build(GlContext::shaderHeader(), kVertexShader, kFragmentShader);
  if (!built) return built.errors();
  return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(*built)));
}

SceneRenderer::SceneRenderer(ShaderProgram program) : program_(std::move(program)) {
  const ShaderProgram& p = program_;
  u_ = {p.uniform("uModel"),          p.uniform("uViewProjection"), p.uniform("uNormalMatrix"),
        p.uniform("uColour"),         p.uniform("uStripeColour"),   p.uniform("uTexture"),
        p.uniform("uTiling"),         p.uniform("uOffset"),         p.uniform("uLightDirection"),
        p.uniform("uLightColour"),    p.uniform("uAmbient"),        p.uniform("uShadow"),
        p.uniform("uShadowStrength"), p.uniform("uFogColour"),      p.uniform("uFogDensity")};
}

void SceneRenderer::draw(const SceneView& view, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Scene space is left-handed and eye space right-handed, and parts are often scaled
  // flat or mirrored: both faces of every triangle are drawn.
  glDisable(GL_CULL_FACE);

  const ViewPoint& eye = view.viewPoint();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Matrix4 projection =
      Matrix4::perspective(eye.fieldOfView, aspect, eye.nearClip, eye.farClip);
  const Matrix4 viewProjection = projection * Matrix4::view(eye.position, eye.rotation);
  // Round shapes are drawn as finely as their size on screen needs.
  const engine::Vector3 forward = eye.rotation * engine::Vector3{0, 0, 1};
  const float pixelsPerUnit = projection.at(1, 1) * static_cast<float>(height) / 2;

  program_.use();
  const SunLight& sun = view.light();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(u_.lightDirection, sun.direction.x, sun.direction.y, sun.direction.z);
  glUniform3f(u_.lightColour, sun.colour.r * sun.intensity, sun.colour.g * sun.intensity,
              sun.colour.b * sun.intensity);
  glUniform3f(u_.ambient, sun.ambient.r, sun.ambient.g, sun.ambient.b);
  glUniform3f(u_.fogColour, kSky.r, kSky.g, kSky.b);
  glUniform1f(u_.fogDensity, kFogDensity);
  glUniform1i(u_.shadow, 0);

  for (const DrawItem& item : view.items()) {
    const engine::Material& m = item.material;
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, item.model.normalMatrix().data());
    glUniform4f(u_.colour, m.colour.r, m.colour.g, m.colour.b, m.colour.a);
    glUniform1i(u_.texture, m.texture == engine::TextureKind::Stripes ? 1 : 0);
    if (m.texture == engine::TextureKind::Stripes) {
      glUniform4f(u_.stripeColour, m.stripeColour.r, m.stripeColour.g, m.stripeColour.b,
                  m.stripeColour.a);
      glUniform2f(u_.tiling, m.tiling.x, m.tiling.y);
      // The offset wraps at whole numbers; keeping only the fraction keeps precision
      // when a strip has scrolled for a long time.
      glUniform2f(u_.offset, m.mainTextureOffset.x - std::floor(m.mainTextureOffset.x),
                  m.mainTextureOffset.y - std::floor(m.mainTextureOffset.y));
    }
    if (item.part) {
      meshes_.draw(*item.part);
      continue;
    }
    meshes_.draw(item.mesh, MeshData::isRound(item.mesh)
                                ? detailOf(item.model, eye.position, forward, pixelsPerUnit)
                                : 0);
  }

  if (view.shadows().empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUniform1i(u_.shadow, 1);
  const std::array<float, 9> up{1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, up.data());
  for (const ShadowBlob& blob : view.shadows()) {
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, blob.model.m.data());
    glUniform1f(u_.shadowStrength, blob.strength);
    meshes_.drawDisc();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace render
