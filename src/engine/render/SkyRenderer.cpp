/*
 * Draws the sky as one screen-filling triangle whose pixels are coloured by the direction of their
 * view ray. create() builds the shaders, the constructor looks up the uniforms once, and draw()
 * turns the eye's rotation and field of view into the three vectors from which the vertex shader
 * makes the rays. No vertex data is involved, as the shader derives the corners from the vertex
 * index.
 */
#include "engine/render/SkyRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/LinearColour.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

// One triangle over the whole screen at the far plane; each corner carries the direction
// of its ray, which stays linear across the screen.
constexpr const char* kVertexShader = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vDirection = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the sky change fastest near the horizon: at d.y = 0.25 it is already
// halfway to the zenith colour. Below, the ground band is reached in full at d.y = -1/6. The sun's
// disc fades in between cosines 0.9994 and 0.9998, about 2.0 and 1.1 degrees from its centre. The
// last square root turns linear light into roughly display-encoded values.
constexpr const char* kFragmentShader = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSun;
uniform vec3 uSunColour;
layout(location = 0) out vec4 fragColour;
void main() {
  vec3 d = normalize(vDirection);
  vec3 sky = d.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(d.y))
                        : mix(uHorizon, uBelow, clamp(-d.y * 6.0, 0.0, 1.0));
  float toSun = max(dot(d, uSun), 0.0);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;
  glow *= glow;  // to the 16th power
  sky += uSunColour * (3.0 * smoothstep(0.9994, 0.9998, toSun) + 0.2 * glow);
  fragColour = vec4(sqrt(sky), 1.0);
}
)";

void setColour(int location, const engine::Colour& colour) {
  const engine::Vector3 c = linearColour(colour);
  glUniform3f(location, c.x, c.y, c.z);
}

void setVector(int location, engine::Vector3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

engine::Result<std::unique_ptr<SkyRenderer>> SkyRenderer::create() {
  auto built = ShaderProgram::build(GlContext::shaderHeader(), kVertexShader, kFragmentShader);
  if (!built) return built.errors();
  return std::unique_ptr<SkyRenderer>(new SkyRenderer(std::move(*built)));
}

SkyRenderer::SkyRenderer(ShaderProgram program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vertexArray_);
  const ShaderProgram& p = program_;
  // The values fill Uniforms by position, so this order must match the order of its fields.
  u_ = {p.uniform("uRight"),   p.uniform("uUp"),    p.uniform("uForward"), p.uniform("uZenith"),
        p.uniform("uHorizon"), p.uniform("uBelow"), p.uniform("uSun"),     p.uniform("uSunColour")};
}

SkyRenderer::~SkyRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
}

void SkyRenderer::draw(const ViewPoint& eye, float aspect, const SunLight& sun) const {
  // Dividing by 360 halves the angle and turns degrees into radians at once: 60 degrees gives
  // tan(30°), about 0.577, and an aspect of 2 makes the right vector about 1.155 long.
  const float up = std::tan(eye.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  program_.use();
  setVector(u_.right, eye.rotation * engine::Vector3{up * aspect, 0, 0});
  setVector(u_.up, eye.rotation * engine::Vector3{0, up, 0});
  setVector(u_.forward, eye.rotation * engine::Vector3{0, 0, 1});
  setColour(u_.zenith, kZenith);
  setColour(u_.horizon, kHorizon);
  setColour(u_.below, kBelowHorizon);
  // The light's direction points away from the sun, while the shader compares rays with the way
  // towards it.
  setVector(u_.sun, -sun.direction);
  const engine::Vector3 light = linearColour(sun.colour) * sun.intensity;
  setVector(u_.sunColour, light);
  // The triangle lies at depth 1, the far plane itself, so the depth test in force must let equal
  // depths pass for the sky to show on cleared pixels.
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_);
  // Indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the screen; a core
  // profile still wants a vertex array bound, even an empty one.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace render
