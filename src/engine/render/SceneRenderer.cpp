/*
 * Draws a frame in a fixed order: the depth map seen from the sun, the opaque meshes lit with its
 * help, the sky, the glass and the particles, with edge smoothing begun before them and ended
 * after. create() builds the programs and helpers, the constructor looks up the uniform locations,
 * and draw() runs the passes. batches_ and the instances held by meshes_ are shared: the shadow
 * pass fills them, the lit pass fills them again, and drawGlass() draws from what the lit pass
 * left. GL state carries over between passes, so their order matters.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/EdgeSmoother.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlContext.h"
#include "engine/render/LinearColour.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneView.h"

namespace render {

namespace {

// Written in the subset that GLSL 3.30 core and GLSL ES 3.00 share; the backend's header
// supplies the version line and precision.
constexpr const char* kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aColour;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec3 vColour;
out vec4 vLight;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = aNormalMatrix * aNormal;
  vWorld = world.xyz;
  vColour = aColour;
  vUv = aUv;
  // Looked up a little off the surface, so a face never shades itself.
  float n = length(vNormal);
  vec3 off = n > 0.0 ? vNormal * (uNormalOffset / n) : vec3(0.0);
  vLight = uLightViewProjection * vec4(world.xyz + off, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Stripes split each whole step of uv.x in half: 1.25 takes uStripeColour, 1.75 takes uColour. A
// colour of 0.5 is 0.25 in linear light and comes out as 0.5 again under a light of 1. Faces
// turned from the sun skip the shadow lookup, and shadows fade out over the outer 15% of the map,
// so its rim leaves no hard line. The ripples come from the picture, so a reflecting material
// without one stays smooth.
constexpr const char* kLitFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec3 vColour;
in vec4 vLight;
uniform vec4 uColour;
uniform vec4 uStripeColour;
uniform int uTexture;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform sampler2D uPicture;
uniform int uHasPicture;
uniform vec3 uPictureMean;
uniform float uReflection;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uFogColour;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColour;

// 1 where the sun reaches, 0 in shadow, fading out at the map's rim. One filtered tap
// (four texels) decides; only near a shadow's edge do four more around it soften the edge.
float sunlight() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  float rim = max(abs(p.x - 0.5), abs(p.y - 0.5)) * 2.0;
  if (rim >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, p);
  if (lit > 0.0 && lit < 1.0) {
    float t = uShadowTexel;
    lit = (lit + texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z))
               + texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z))
               + texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z))
               + texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z))) * 0.2;
  }
  return mix(lit, 1.0, smoothstep(0.85, 1.0, rim));
}

void main() {
  vec4 base = uColour;
  vec2 uv = vUv * uTiling + uOffset;
  if (uTexture == 1) base = fract(uv.x) < 0.5 ? uStripeColour : uColour;
  // Display-encoded colours are squared into linear light (gamma 2), and the result
  // encoded back by its square root: near the true curve, and cheap on a software rasteriser.
  vec3 albedo = base.rgb * vColour;
  albedo *= albedo;
  vec3 n = normalize(vNormal);
  vec3 ripple = vec3(0.0);
  if (uHasPicture == 1) {
    // Pictures are stored as sRGB, so what the sampler filters and returns is linear light:
    // the mipmapped distance keeps the near ground's brightness.
    vec3 fine = texture(uPicture, uv).rgb;
    // The same picture looked at again seven times as broad shades it in wide patches, so
    // its repeats do not line up into a grid across a large ground.
    vec3 wide = texture(uPicture, uv * 0.143 + vec2(0.37, 0.61)).rgb;
    vec3 luma = vec3(0.3, 0.5, 0.2);
    float shade = dot(wide, luma) / max(dot(uPictureMean, luma), 1e-3);
    albedo *= fine * mix(1.0, clamp(shade, 0.6, 1.5), 0.35);
    ripple = fine - uPictureMean;
  }
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  vec3 l = -uLightDirection;
  if (uReflection > 0.0) n = normalize(n + vec3(ripple.r, 0.0, ripple.g) * (2.0 * uReflection));
  float facing = dot(n, l);
  float sun = facing > 0.0 ? sunlight() : 0.0;
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float shine = max(dot(n, h), 0.0);
  shine *= shine;
  shine *= shine;
  shine *= shine;
  shine *= shine;
  shine *= shine * 0.3 * step(0.0, facing);  // to the 32nd power
  vec3 colour = albedo * (ambient + uLightColour * max(facing, 0.0) * sun) +
                uLightColour * shine * sun;
  if (uReflection > 0.0) {
    // Water: the sky mirrored more the flatter it is seen (Schlick's curve), and the sun's
    // glint, sharper than any matte highlight, where a ripple turns it towards the eye.
    float grazing = 1.0 - max(dot(n, v), 0.0);
    float g2 = grazing * grazing;
    float mirrored = uReflection * (0.04 + 0.96 * g2 * g2 * grazing);
    colour = mix(colour, uFogColour * 1.1, mirrored);
    float glint = max(dot(n, h), 0.0);
    for (int i = 0; i < 9; ++i) glint *= glint;  // to the 512th power
    colour += uLightColour * glint * (6.0 * uReflection) * sun;
  }
  float f = uFogDensity * distance;
  float fog = 1.0 - exp(-f * f);
  colour = mix(colour, uFogColour, fog);
  fragColour = vec4(sqrt(colour), 1.0);
}
)";

// Takes the position and the model matrix at the locations the lit shader uses, 0 and 4, so the
// same meshes and instances serve both programs. A location changed here must be changed there
// too.
constexpr const char* kDepthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Writes no colour: the fragment's depth is stored without the shader's help, and is all this pass
// is for.
constexpr const char* kDepthFragmentShader = R"(
void main() {}
)";

// Glass, drawn over what is behind it: a little of its own tint, and the sky it mirrors,
// more of it the more glancing the view (Schlick's curve), with the sun's glint.
constexpr const char* kGlassFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec3 vColour;
in vec4 vLight;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelowHorizon;
uniform vec3 uFogColour;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColour;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-4);
  float c = clamp(dot(n, v), 0.0, 1.0);
  float k = 1.0 - c;
  float k2 = k * k;
  float fresnel = 0.06 + 0.94 * k2 * k2 * k;
  vec3 r = reflect(-v, n);
  vec3 sky = r.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(r.y))
                        : mix(uHorizon, uBelowHorizon, min(-r.y * 4.0, 1.0));
  float glint = max(dot(r, -uLightDirection), 0.0);
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;  // to the 64th power
  vec3 tint = vColour * vColour;
  vec3 colour = mix(tint, sky, 0.25 + 0.75 * fresnel) + uLightColour * glint;
  float alpha = clamp(0.68 + 0.32 * fresnel + glint, 0.0, 1.0);
  float f = uFogDensity * distance;
  colour = mix(colour, uFogColour, 1.0 - exp(-f * f));
  fragColour = vec4(sqrt(colour), alpha);
}
)";

// Fog: a thing d metres away keeps e^-(kFogDensity d)² of its own colour.
constexpr float kFogDensity = 0.0065f;
// Sky light from above, and what the ground throws back from below, as shares of the
// scene's ambient colour.
constexpr float kSkyShare = 1.25f;
// Strongest in red and weakest in blue, so light from below is warm: a grey ambient of 0.2 gives
// 0.25 from above and 0.11, 0.1, 0.08 from below.
constexpr engine::Vector3 kGroundShare{0.55f, 0.5f, 0.4f};
// How far the shadow map reaches before and behind its centre along the light, metres.
constexpr float kShadowDepth = 90.0f;
// Shadow lookups start this many texels off the surface, along its normal.
constexpr float kNormalOffsetTexels = 1.5f;
// The texture unit materials' pictures are bound to; the shadow map has unit 0.
constexpr int kPictureUnit = 1;

/// The level of detail for a round shape, from how wide it can look to an eye at `eye`
/// looking along `forward`, to which a thing one unit across one unit ahead is
/// `pixelsPerUnit` pixels across.
int detailOf(const DrawItem& item, engine::Vector3 eye, engine::Vector3 forward,
             float pixelsPerUnit) {
  // The depth of the ball's nearest point along the view, so a large shape gets the detail its
  // closest side needs.
  const float nearest = dot(item.centre - eye, forward) - item.radius;
  // The ball reaches the eye's plane or lies behind it, where dividing by nearest would give an
  // infinite or negative width.
  if (nearest <= 0) return 0;
  // The unit box's ball is √3/2 of the longest side it is stretched to.
  const float size = item.radius / 0.8660254f;
  // A ball in a box of side 1, its centre 10 ahead, has radius 0.866 and nearest 9.134; at 600
  // pixels per unit it counts as about 66 pixels wide.
  return MeshData::detailFor(size * pixelsPerUnit / nearest);
}

void setVector(int location, engine::Vector3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

/// The program of `vertex` and `fragment`, or why it does not build, naming `what` it is.
engine::Result<ShaderProgram> built(const char* what, const char* vertex, const char* fragment) {
  auto result = ShaderProgram::build(GlContext::shaderHeader(), vertex, fragment);
  if (result) return result;
  engine::Errors errors = result.errors();
  // The lit and the glass program share a vertex shader, so without the prefix the same error
  // could come from either.
  for (engine::Error& error : errors)
    error.message = std::string(what) + ": " + error.message;
  return errors;
}

}  // namespace

// Stops at the first part that cannot be built and hands on its errors; the parts already built
// are released as the locals go out of scope.
engine::Result<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
  auto lit = built("the lit shader", kLitVertexShader, kLitFragmentShader);
  if (!lit) return lit.errors();
  auto depth = built("the shadow shader", kDepthVertexShader, kDepthFragmentShader);
  if (!depth) return depth.errors();
  // The lit vertex shader also works out vLight, from uniforms drawGlass() does not set. That does
  // no harm, as the glass fragment shader declares vLight but never reads it.
  auto glass = built("the glass shader", kLitVertexShader, kGlassFragmentShader);
  if (!glass) return glass.errors();
  auto shadowMap = ShadowMap::create(kShadowMapSize);
  if (!shadowMap) return shadowMap.errors();
  auto sky = SkyRenderer::create();
  if (!sky) return sky.errors();
  auto particles = ParticleRenderer::create();
  if (!particles) return particles.errors();
  auto smoother = EdgeSmoother::create();
  if (!smoother) return smoother.errors();
  // The constructor is private and out of std::make_unique's reach, hence the plain new, owned at
  // once by the pointer.
  std::unique_ptr<SceneRenderer> renderer(
      new SceneRenderer(std::move(*lit), std::move(*depth), std::move(*glass),
                        std::move(*shadowMap), std::move(*sky), std::move(*smoother)));
  // Not among the constructor's arguments, so it is set here; draw() uses particles_ without a
  // check and needs it set before the renderer is handed out.
  renderer->particles_ = std::move(*particles);
  return renderer;
}

// A uniform's location is fixed once its program is linked, so one lookup here serves every frame.
SceneRenderer::SceneRenderer(ShaderProgram lit, ShaderProgram depth, ShaderProgram glass,
                             std::unique_ptr<ShadowMap> shadowMap, std::unique_ptr<SkyRenderer> sky,
                             std::unique_ptr<EdgeSmoother> smoother)
    : lit_(std::move(lit)),
      depth_(std::move(depth)),
      glass_(std::move(glass)),
      shadowMap_(std::move(shadowMap)),
      sky_(std::move(sky)),
      smoother_(std::move(smoother)),
      textures_(kPictureUnit) {
  const ShaderProgram& p = lit_;
  // Filled by position, so the list must keep the order of the fields in LitUniforms. They are all
  // ints: two swapped names would still compile and send values to the wrong uniforms. The same
  // goes for g_ below.
  u_ = {p.uniform("uViewProjection"),
        p.uniform("uLightViewProjection"),
        p.uniform("uNormalOffset"),
        p.uniform("uColour"),
        p.uniform("uStripeColour"),
        p.uniform("uTexture"),
        p.uniform("uTiling"),
        p.uniform("uOffset"),
        p.uniform("uEye"),
        p.uniform("uLightDirection"),
        p.uniform("uLightColour"),
        p.uniform("uSkyLight"),
        p.uniform("uGroundLight"),
        p.uniform("uShadowMap"),
        p.uniform("uShadowTexel"),
        p.uniform("uFogColour"),
        p.uniform("uFogDensity"),
        p.uniform("uPicture"),
        p.uniform("uHasPicture"),
        p.uniform("uPictureMean"),
        p.uniform("uReflection")};
  d_ = {depth_.uniform("uLightViewProjection")};
  const ShaderProgram& g = glass_;
  g_ = {g.uniform("uViewProjection"), g.uniform("uEye"),       g.uniform("uLightDirection"),
        g.uniform("uLightColour"),    g.uniform("uZenith"),    g.uniform("uHorizon"),
        g.uniform("uBelowHorizon"),   g.uniform("uFogColour"), g.uniform("uFogDensity")};
}

std::optional<EdgeSmoother::Method> SceneRenderer::edgeSmoothing() const {
  if (!smoothing_) return std::nullopt;
  // The method comes from the smoother itself; smoothing_ serves here only to tell whether
  // smoothing is on.
  return smoother_->method();
}

bool SceneRenderer::castsShadow(const DrawItem& item) {
  // A model part casts whatever item.mesh says, as the mesh kind counts only for items without a
  // part. The limit is on the ball's radius: a cube of side 40 has 34.6 and casts, one of side 50
  // has 43.3 and does not.
  return (item.part || item.mesh != engine::MeshKind::Plane) && item.radius <= kMaxCasterRadius;
}

void SceneRenderer::faceFront(bool mirrored) {
  // A mirroring transform turns every triangle's winding round, so its front faces go the
  // other way round on screen.
  glFrontFace(mirrored ? GL_CW : GL_CCW);
}

void SceneRenderer::setPictureSource(std::filesystem::path contentRoot, engine::ErrorLog* log) {
  textures_.setSource(std::move(contentRoot), log);
}

// Sets uniforms of the program in use, which must be lit_. Values stay from one batch to the next,
// so the switches (texture, hasPicture, reflection) are set every time, while the stripe colour,
// mean, tiling and offset are sent only when the shader will use them.
void SceneRenderer::setMaterial(const engine::Material& m) {
  glUniform4f(u_.colour, m.colour.r, m.colour.g, m.colour.b, m.colour.a);
  const bool stripes = m.texture == engine::TextureKind::Stripes;
  glUniform1i(u_.texture, stripes ? 1 : 0);
  // Null leaves uHasPicture at 0 and the material in its plain colours or stripes. With both
  // stripes and a picture, the shader multiplies the two.
  const TextureLibrary::Texture* picture = textures_.find(m.picture);
  glUniform1i(u_.hasPicture, picture ? 1 : 0);
  glUniform1f(u_.reflection, m.reflection);
  if (stripes)
    glUniform4f(u_.stripeColour, m.stripeColour.r, m.stripeColour.g, m.stripeColour.b,
                m.stripeColour.a);
  if (picture) {
    setVector(u_.pictureMean, picture->mean);
    textures_.bind(*picture);
  }
  if (stripes || picture) {
    // Shared by stripes and picture. An offset of 12.75 is sent as 0.75, and so is one of -0.25,
    // since floor rounds down to -1.
    glUniform2f(u_.tiling, m.tiling.x, m.tiling.y);
    // The offset wraps at whole numbers; keeping only the fraction keeps precision
    // when a texture has scrolled for a long time.
    glUniform2f(u_.offset, m.mainTextureOffset.x - std::floor(m.mainTextureOffset.x),
                m.mainTextureOffset.y - std::floor(m.mainTextureOffset.y));
  }
}

// Leaves its own batches and instances behind, so it has to run before the lit pass gathers the
// ones that drawGlass() will need again.
void SceneRenderer::drawShadowMap(const SceneView& view, const Matrix4& light) {
  shadowMap_->begin();
  depth_.use();
  glUniformMatrix4fv(d_.lightViewProjection, 1, GL_FALSE, light.m.data());
  // Depths pushed back a little, against a surface shading itself in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first number grows with the surface's slope as the light sees it, the second is a constant
  // in the smallest steps of depth. More of either lessens the stripes but parts shadows from the
  // things that cast them.
  glPolygonOffset(1.5f, 3.0f);
  // Tested against the light's box and not the eye's view, so a machine behind the eye can still
  // throw its shadow into the picture.
  const Frustum reach(light);
  batches_.begin(false);
  for (const DrawItem& item : view.items()) {
    if (castsShadow(item) && reach.sees(item.centre, item.radius))
      batches_.add(item, MeshData::kDetailLevels - 1, 0);
  }
  batches_.finish();
  // The batches are drawn from these instances, so they are uploaded after finish() and before the
  // first draw.
  meshes_.setInstances(batches_.instances());
  for (const DrawBatches::Batch& batch : batches_.batches()) {
    faceFront(batch.mirrored);
    meshes_.draw(batch, MeshLibrary::Surface::All);
  }
  // Left on, it would shift the depths of the lit pass as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Needs batches_ and the uploaded instances just as the lit pass left them, and the opaque depths
// already in the buffer. Returns with culling on, depth writing off and the winding of the last
// batch it drew; draw() puts these right.
void SceneRenderer::drawGlass(const ViewPoint& eye, const SunLight& sun,
                              const Matrix4& viewProjection) {
  glass_.use();
  glUniformMatrix4fv(g_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  setVector(g_.eye, eye.position);
  setVector(g_.lightDirection, sun.direction);
  setVector(g_.lightColour, linearColour(sun.colour) * sun.intensity);
  setVector(g_.zenith, linearColour(SkyRenderer::kZenith));
  setVector(g_.horizon, linearColour(SkyRenderer::kHorizon));
  setVector(g_.belowHorizon, linearColour(SkyRenderer::kBelowHorizon));
  // Glass fades into the same colour as the lit meshes, so a window and the wall round it vanish
  // together with distance.
  setVector(g_.fogColour, linearColour(SkyRenderer::kHorizon));
  glUniform1f(g_.fogDensity, kFogDensity);
  // draw() turned culling off for the sky.
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Panes are still tested against what is solid, but write no depth, so a pane does not hide
  // another pane or the particles drawn later.
  glDepthMask(GL_FALSE);
  // Farthest first, so nearer panes blend over farther ones.
  const auto& batches = batches_.batches();
  // The lit pass sorted its batches nearest first, so walking them backwards gives the order
  // needed. It is an order of whole batches, not of the panes within one.
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    // One item stands for its batch, as the items of a batch share their mesh.
    if (!meshes_.hasGlass(*batch->item)) continue;
    faceFront(batch->mirrored);
    meshes_.draw(*batch, MeshLibrary::Surface::Glass);
  }
  glDisable(GL_BLEND);
}

// Sets the depth, blend and culling state it needs at the start of each frame, whatever was drawn
// before it.
void SceneRenderer::draw(const SceneView& view, int width, int height) {
  // Kept in a constant, so that begin() and end() are called as a pair or not at all. An empty
  // picture is not smoothed.
  const bool smooth = smoothing_ && width > 0 && height > 0;
  if (smooth) smoother_->begin(width, height, *smoothing_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask too: with writing off, the depth buffer would keep the last
  // frame's depths.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Every mesh is wound counter-clockwise seen from outside: only front faces are drawn,
  // in the shadow map too (what the sun sees of a closed shape is its front).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  const ViewPoint& eye = view.viewPoint();
  const SunLight& sun = view.light();
  // The eye looks along its own +z axis.
  const engine::Vector3 forward = eye.rotation * engine::Vector3{0, 0, 1};
  // The map is centred ahead of the eye, as shadows behind it are not seen: with a level view and
  // the sun overhead, it reaches about 11 metres behind the eye and 39 in front.
  const Matrix4 light = ShadowMap::fit(eye.position + forward * kShadowAhead, sun.direction,
                                       kShadowRadius, kShadowDepth, kShadowMapSize);
  drawShadowMap(view, light);
  // Comes before the clear below, which is meant for the frame and not for the map.
  shadowMap_->end(width, height);

  const engine::Vector3 horizon = linearColour(SkyRenderer::kHorizon);
  // Cleared with the display-encoded colour, since a clear bypasses the shader that does the
  // encoding; the linear horizon is for the fog uniform, which the shader encodes itself.
  glClearColor(SkyRenderer::kHorizon.r, SkyRenderer::kHorizon.g, SkyRenderer::kHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A height of 0 would divide by zero.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // Kept apart from the view matrix because its element (1, 1), the vertical scale, is needed by
  // itself: 1.73 and a height of 1080 give about 934 pixels per unit.
  const Matrix4 projection =
      Matrix4::perspective(eye.fieldOfView, aspect, eye.nearClip, eye.farClip);
  const Matrix4 viewProjection = projection * Matrix4::view(eye.position, eye.rotation);
  // Round shapes are drawn as finely as their size on screen needs.
  const float pixelsPerUnit = projection.at(1, 1) * static_cast<float>(height) / 2;

  // glUniform calls go to the program in use, so this comes before them.
  lit_.use();
  shadowMap_->bind(0);
  glUniform1i(u_.shadowMap, 0);
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  glUniformMatrix4fv(u_.lightViewProjection, 1, GL_FALSE, light.m.data());
  // A texel's width in metres: 50 / 1024, about 0.049, so lookups start some 0.073 metres off the
  // surface. uShadowTexel is the same step in the map's own 0 to 1 coordinates.
  const float texel = 2 * kShadowRadius / static_cast<float>(kShadowMapSize);
  glUniform1f(u_.normalOffset, texel * kNormalOffsetTexels);
  glUniform1f(u_.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
  setVector(u_.eye, eye.position);
  setVector(u_.lightDirection, sun.direction);
  setVector(u_.lightColour, linearColour(sun.colour) * sun.intensity);
  const engine::Vector3 ambient = linearColour(sun.ambient);
  setVector(u_.skyLight, ambient * kSkyShare);
  setVector(u_.groundLight, scaled(ambient, kGroundShare));
  setVector(u_.fogColour, horizon);
  glUniform1f(u_.fogDensity, kFogDensity);
  glUniform1i(u_.picture, kPictureUnit);
  // Other drawing may have used the picture unit since the last lit pass, so what was bound then
  // cannot be relied on.
  textures_.forgetBinding();

  // Nearest first, the ground last, so that what hides a pixel is usually drawn before
  // what it hides, and the hidden pixels are never shaded.
  const Frustum seen(viewProjection);
  batches_.begin(true);
  for (const DrawItem& item : view.items()) {
    if (!seen.sees(item.centre, item.radius)) continue;
    // The radius that bars a thing from casting shadows also marks it as ground. The greatest
    // float as its distance puts it last here, and first when drawGlass() walks backwards.
    const bool ground = item.radius > kMaxCasterRadius;
    // For a part, item.mesh is not what is drawn, so it must not choose a level of detail.
    const bool round = !item.part && MeshData::isRound(item.mesh);
    batches_.add(
        item, round ? detailOf(item, eye.position, forward, pixelsPerUnit) : 0,
        ground ? std::numeric_limits<float>::max() : dot(item.centre - eye.position, forward));
  }
  batches_.finish();
  // Replaces the shadow pass's instances and stays in place for drawGlass().
  meshes_.setInstances(batches_.instances());
  for (const DrawBatches::Batch& batch : batches_.batches()) {
    // One material serves the whole batch, taken from the item that stands for it.
    setMaterial(batch.item->material);
    faceFront(batch.mirrored);
    // Glass is left out, as it has to wait until the sky behind it is drawn.
    meshes_.draw(batch, MeshLibrary::Surface::Opaque);
  }

  glDisable(GL_CULL_FACE);
  // After the opaque meshes and before the glass, whose blending needs the sky already in the
  // frame.
  sky_->draw(eye, aspect, sun);
  drawGlass(eye, sun, viewProjection);
  // The last batch may have been a mirrored one, and its winding would otherwise carry over to
  // whatever is drawn next.
  faceFront(false);
  // drawGlass() turned culling on again.
  glDisable(GL_CULL_FACE);
  particles_->draw(view, viewProjection);
  // drawGlass() turned depth writing off; it is on again here for whatever draws or clears next.
  glDepthMask(GL_TRUE);
  // Last, so that the sky, glass and particles are smoothed along with the meshes.
  if (smooth) smoother_->end();
}

}  // namespace render
