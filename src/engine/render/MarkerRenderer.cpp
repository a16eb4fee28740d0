/*
 * Draws each marker as a see-through upright beam with a spinning, bobbing cube on a corner at its
 * top, over a picture already drawn. create() builds the one shader, and draw() sets the blending
 * state and camera once, then draws two meshes per marker, changing only the model matrix and
 * colour. Motion depends only on `seconds`, so nothing is kept between frames and all markers move
 * in step.
 */
#include "engine/render/MarkerRenderer.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/Matrix4.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

// Normals go through the model matrix itself, with no inverse transpose. That holds for the shapes
// drawn here: the cube is scaled evenly, and the beam alike in X and Z, so its side and cap
// normals keep their directions.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Lit from above and the front, bright on every side: it reads on any ground.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
uniform vec4 uColour;
layout(location = 0) out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  float lit = 0.8 + 0.35 * max(dot(n, normalize(vec3(0.3, 0.8, -0.5))), 0.0);
  fragColour = vec4(uColour.rgb * lit, uColour.a);
}
)";

constexpr float kBeamWidth = 0.35f;
constexpr float kBeamAlpha = 0.3f;
// Standing on a corner, the cube reaches half its diagonal above and below its centre: 1.1 × √3 /
// 2, about 0.95 metres.
constexpr float kDiamond = 1.1f;  // edge of the turned cube, metres
constexpr float kTurnDegreesPerSecond = 90.0f;
constexpr float kBobPerSecond = 2.5f;  // radians

}  // namespace

engine::Result<std::unique_ptr<MarkerRenderer>> MarkerRenderer::create() {
  auto built = ShaderProgram::build(GlContext::shaderHeader(), kVertexShader, kFragmentShader);
  if (!built) return built.errors();
  return std::unique_ptr<MarkerRenderer>(new MarkerRenderer(std::move(*built)));
}

MarkerRenderer::MarkerRenderer(ShaderProgram program) : program_(std::move(program)) {
  uModel_ = program_.uniform("uModel");
  uViewProjection_ = program_.uniform("uViewProjection");
  uColour_ = program_.uniform("uColour");
}

void MarkerRenderer::draw(const ViewPoint& eye, std::span<const Marker> markers, int width,
                          int height, double seconds) {
  // Leaves before any GL state is touched.
  if (markers.empty()) return;
  glViewport(0, 0, width, height);
  // Without the depth test markers show through walls, and later markers cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Both walls of the beam are drawn. At alpha 0.3 each lets 0.7 through, so looking across it
  // 0.49 of the background remains.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // A window of no height would otherwise divide by zero.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Matrix4 viewProjection =
      Matrix4::perspective(eye.fieldOfView, aspect, eye.nearClip, eye.farClip) *
      Matrix4::view(eye.position, eye.rotation);
  program_.use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m.data());

  const float bob = kBob * static_cast<float>(std::sin(seconds * kBobPerSecond));
  // Wrapped as a double before narrowing, so the spin stays smooth after hours of play: 5 seconds
  // give 450, which becomes 90 degrees.
  const float turn = static_cast<float>(std::fmod(seconds * kTurnDegreesPerSecond, 360.0));
  // A cube stood on a corner: turned 45° about X, then about Z by the angle that sets its
  // long diagonal upright, spun about Y.
  const engine::Quaternion diamond = engine::Quaternion::euler(0, turn, 0) *
                                     engine::Quaternion::euler(0, 0, 35.264f) *
                                     engine::Quaternion::euler(45, 0, 0);
  for (const Marker& m : markers) {
    const engine::Colour& c = m.colour;
    // The cylinder is centred on its origin, so it is raised by half its height to stand on the
    // marker's position.
    const Matrix4 beam = Matrix4::trs(m.position + engine::Vector3{0, m.height / 2, 0}, {},
                                      {kBeamWidth, m.height, kBeamWidth});
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, beam.m.data());
    glUniform4f(uColour_, c.r, c.g, c.b, kBeamAlpha);
    meshes_.draw(engine::MeshKind::Cylinder);

    // Drawn after the beam, so that the cube's lower half covers the beam's top.
    const Matrix4 gem = Matrix4::trs(m.position + engine::Vector3{0, m.height + bob, 0}, diamond,
                                     {kDiamond, kDiamond, kDiamond});
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, gem.m.data());
    glUniform4f(uColour_, c.r, c.g, c.b, 0.95f);
    meshes_.draw(engine::MeshKind::Box);
  }
  // Blending, depth writes and the depth test are put back for later drawing; culling stays off.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace render
