/*
 * Holds the GLSL text of the forward renderer and builds the block of defines that switches its
 * parts on. A draw's LitVariant and the RenderQuality go into Defines, and the result has to stand
 * ahead of the stage sources, which test those names with #ifdef. Vertex and fragment stage must
 * be built with the same defines, because varyings such as the baked light, fog and shadow
 * coordinates exist only under them. The light loop and the sky gradient are macros pasted into
 * several sources, so one edit changes each place that uses them.
 */
#include "platform/render/LitShaderSource.h"

#include <algorithm>

#include "platform/render/RenderQuality.h"

namespace bh {

namespace {

// Point and spot lights, in the vertex stage (VERTEX_LIGHTS: a few vertices
// instead of every pixel of a door filling the view) or per pixel.
#define LOCAL_LIGHTS                                                                          \
  "uniform vec4 uLightPos[LIGHT_COUNT];   // xyz position, w range\n"                          \
  "uniform vec3 uLightCol[LIGHT_COUNT];   // colour times intensity\n"                         \
  "uniform vec4 uLightSpot[LIGHT_COUNT];  // xyz direction, w cos of the half cone (-2: point)\n" \
  "vec3 localLights(vec3 n, vec3 world) {\n"                                                   \
  "  vec3 sum = vec3(0.0);\n"                                                                  \
  "  for (int i = 0; i < LIGHT_COUNT; ++i) {\n"                                                \
  "    vec3 l = uLightPos[i].xyz - world;\n"                                                   \
  "    float d2 = dot(l, l);\n"                                                                \
  "    l *= inversesqrt(max(d2, 1e-8));\n"                                                     \
  "    // Inverse square, windowed to reach exactly zero at the range.\n"                      \
  "    float q = d2 / (uLightPos[i].w * uLightPos[i].w);\n"                                    \
  "    float w = clamp(1.0 - q * q, 0.0, 1.0);\n"                                              \
  "    float att = w * w / (1.0 + d2);\n"                                                      \
  "    float c = uLightSpot[i].w;\n"                                                           \
  "    att *= c > -1.5 ? smoothstep(c, mix(c, 1.0, 0.3), dot(-l, uLightSpot[i].xyz)) : 1.0;\n" \
  "    sum += uLightCol[i] * (att * max(dot(n, l), 0.0));\n"                                   \
  "  }\n"                                                                                      \
  "  return sum;\n"                                                                            \
  "}\n"

// Skinning runs first, then the instance matrix, view and projection. The cofactor matrix equals
// the inverse transpose times the determinant, so it is negated for mirrored objects, whose
// normals would otherwise point inwards. Fog is 1 when clear and 0 when full: with uFog.x 20 and
// uFog.y 100, depth 60 gives 0.5. Shadow coordinates need no divide by w, and the position is
// pushed along the normal before projecting so that a surface does not shade itself. In the light
// loop, range 10 at distance 5 gives q 0.25, w 0.9375 and an attenuation of about 0.034.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
// Per-vertex tint (rgb, times the material colour) and baked occlusion (a);
// white when the mesh has none.
layout(location = 5) in vec4 aColor;
// Light of the static lamps, baked into level meshes (linear rgb).
layout(location = 6) in vec3 aLight;
// Per object (one instance of an instanced draw): object-to-world and colour.
layout(location = 8) in vec4 iModel0;
layout(location = 9) in vec4 iModel1;
layout(location = 10) in vec4 iModel2;
layout(location = 11) in vec4 iModel3;
layout(location = 12) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProj;
#ifdef SKINNED
uniform mat4 uJoints[MAX_JOINTS];
#endif
out vec3 vNormal;
out vec2 vUv;
out float vDepth;
out vec3 vWorld;
// The object's colour times the vertex tint (rgb), and the occlusion (a): one
// product per vertex instead of per pixel, exact as the colour is per object.
out vec4 vTint;
flat out float vAlpha;
#ifdef BAKED_LIGHT
out vec3 vBaked;
#endif
#if LIGHT_COUNT > 0 && defined(VERTEX_LIGHTS)
out vec3 vLocal;
)" LOCAL_LIGHTS R"(
#endif
#ifdef FOG
// Linear in view depth, so it interpolates exactly; clamped per pixel, since a
// long floor triangle spans the whole fog range.
uniform vec3 uFog;
out float vFog;
#endif
#ifdef SHADOWS
// An orthographic map: its coordinates interpolate exactly, so they are made here.
uniform mat4 uShadowMatrix;
uniform vec4 uShadow;  // strength, texel size, depth bias, normal offset
out vec3 vShadow;
#endif
// The inverse transpose up to a positive factor (its cofactors): normals are
// normalised per pixel anyway, and this needs no inverse.
mat3 normalMatrix(mat3 m) {
  mat3 c = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  return dot(m[0], c[0]) < 0.0 ? -c : c;
}
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 p = vec4(aPosition, 1.0);
  vec3 n = aNormal;
#ifdef SKINNED
  mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
              aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
  p = skin * p;
  n = mat3(skin) * n;
#endif
  vec4 world = model * p;
  vec4 view = uView * world;
  vNormal = normalMatrix(mat3(model)) * n;
  vUv = aUv;
  vAlpha = iColor.a;
  vDepth = view.z;
  vWorld = world.xyz;
  vTint = vec4(iColor.rgb * aColor.rgb, aColor.a);
#ifdef BAKED_LIGHT
  vBaked = aLight;
#endif
#if LIGHT_COUNT > 0 && defined(VERTEX_LIGHTS)
  vLocal = localLights(normalize(vNormal), world.xyz);
#endif
#ifdef FOG
  vFog = (uFog.y - view.z) / max(uFog.y - uFog.x, 0.0001);
#endif

#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadow.w, 1.0)).xyz * 0.5 + 0.5;
#endif
  gl_Position = uProj * view;
}
)";

// Shared by the sky and the fog: the horizon band is wide, the zenith narrow.
#define SKY_COLOR                                                   \
  "uniform vec3 uSkyTop;\n"                                         \
  "uniform vec3 uSkyHorizon;\n"                                     \
  "uniform vec3 uSkyBottom;\n"                                      \
  "vec3 skyColor(vec3 dir) {\n"                                     \
  "  float t = sqrt(min(1.0, abs(dir.y)));\n"                       \
  "  return mix(uSkyHorizon, dir.y >= 0.0 ? uSkyTop : uSkyBottom, t);\n" \
  "}\n"

// The order of steps matters: albedo is made linear, then lit, then the highlight and emission are
// added, then exposure, tone mapping and the square root bring it to screen values, and fog mixes
// last. Tone mapping leaves values up to 0.8 alone; 1.0 becomes 0.8 + 0.2 * 0.5 = 0.9, and no
// input gets past 1. Occlusion 0.5 halves the ambient but leaves direct light at 0.75. Roughness
// 0.5 gives a highlight exponent of 2 + 1022 * 0.0625, about 66, and roughness 1 removes the
// highlight because g is 0. Shadows fade out over the last fifth of uShadowDistance.
const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in float vDepth;
in vec3 vWorld;
in vec4 vTint;
flat in float vAlpha;
#ifdef BAKED_LIGHT
in vec3 vBaked;
#endif
#if LIGHT_COUNT > 0 && defined(VERTEX_LIGHTS)
in vec3 vLocal;
#endif
uniform sampler2D uTex;
uniform float uWorldUv;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uCamPos;
out vec4 fragColor;
#ifdef FOG
in float vFog;
#endif
)" SKY_COLOR R"(

#ifdef LINEAR
uniform float uRoughness;
uniform float uExposure;
uniform sampler2D uRoughMap;
// Gamma 2 instead of the exact sRGB curve: a square and a square root are far
// cheaper than pow and look the same.
vec3 toLinear(vec3 c) { return c * c; }
// Identity below the knee, so authored colours stay; highlights roll off.
vec3 toneMap(vec3 c) {
  const float k = 0.8;
  vec3 x = max(c - k, 0.0) / (1.0 - k);
  return min(c, vec3(k)) + (1.0 - k) * x / (1.0 + x);
}
vec3 toDisplay(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
#else
vec3 toLinear(vec3 c) { return c; }
#endif

#if defined(MAP_FADE) || defined(ALBEDO_FADE)
// Images drawn without mipmaps shimmer where several texels fall in a pixel:
// their detail fades from 1.5 texels a pixel to 4, the way mipmaps would
// average it away (0 near, 1 far), sooner on surfaces seen edge-on.
uniform float uDetailScale;  // texels a pixel at 1 m, face on
float detailFade(vec3 n, vec3 toEye) {
  float edgeOn = 1.0 - abs(dot(n, toEye));
  return clamp((abs(vDepth) * uDetailScale * (1.0 + 1.5 * edgeOn) - 1.5) * 0.4, 0.0, 1.0);
}
#endif
#ifdef ALBEDO_FADE
uniform vec4 uTexMean;  // the albedo image's mean colour, and 1 to fade to it (0: keep)
#endif

#ifdef HAS_NORMAL_MAP
uniform sampler2D uNormalMap;
// The image's axes on the surface (u, v): the box projection's own, else a
// tangent frame from screen derivatives (no tangents in the vertex data).
vec3 perturb(vec3 n, vec2 uv, mat2x3 axes, float fade) {
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
#ifdef MAP_FADE
  m.xy *= 1.0 - fade;
#endif
#ifdef WORLD_UV
  // Negated as the derivative frame below comes out in our mirrored view
  // (front faces clockwise): model and level surfaces keep one relief.
  return normalize(mat3(-axes[0], -axes[1], n) * m);
#else
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float s = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  return normalize(mat3(t * s, b * s, n) * m);
#endif
}
#endif

#ifdef SHADOWS
uniform highp sampler2D uShadowMap;
uniform vec4 uShadow;
uniform float uShadowDistance;
in vec3 vShadow;
// Percentage-closer filtering by hand over the 2x2 nearest texels: a compare
// sampler is several times slower on a software rasteriser.
float sunShadow() {
  vec3 s = vShadow;
  float z = s.z - uShadow.z;
  vec2 t = s.xy / uShadow.y - 0.5;
  vec2 f = fract(t);
  vec2 c = (floor(t) + 0.5) * uShadow.y;
  vec4 d = vec4(texture(uShadowMap, c).r, texture(uShadowMap, c + vec2(uShadow.y, 0.0)).r,
                texture(uShadowMap, c + vec2(0.0, uShadow.y)).r, texture(uShadowMap, c + uShadow.yy).r);
  vec4 lit4 = step(vec4(z), d);
  float lit = mix(mix(lit4.x, lit4.y, f.x), mix(lit4.z, lit4.w, f.x), f.y);
  // Outside the map, and towards the far end of its range, fade to lit.
  vec2 edge = abs(s.xy - 0.5);
  float fade = max(clamp((vDepth - 0.8 * uShadowDistance) / (0.2 * uShadowDistance), 0.0, 1.0),
                   step(0.5, max(max(edge.x, edge.y), s.z - 0.5)));
  return 1.0 - uShadow.x * (1.0 - max(lit, fade));
}
#endif

#if LIGHT_COUNT > 0 && !defined(VERTEX_LIGHTS)
)" LOCAL_LIGHTS R"(
#endif

// `axes`: where u and v run in the world, for the normal map.
vec2 surfaceUv(vec3 n, out mat2x3 axes) {
#ifdef WORLD_UV
  // Box projection on the face's main axis; v runs down the walls like the images.
  vec3 a = abs(n);
  bool onX = a.x > a.y && a.x > a.z, onY = !onX && a.y > a.z;
  axes = mat2x3(onX ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0), onY ? vec3(0.0, 0.0, 1.0) : vec3(0.0, -1.0, 0.0));
  return vec2(dot(vWorld, axes[0]), dot(vWorld, axes[1])) * uWorldUv;
#else
  axes = mat2x3(0.0);
  return vUv;
#endif
}

void main() {
  vec3 gn = normalize(vNormal);
  mat2x3 axes;
  vec2 uv = surfaceUv(gn, axes);
  // Towards the eye, once for the fades, the highlight and the sky's fog.
  vec3 toEye = normalize(uCamPos - vWorld);
#if defined(MAP_FADE) || defined(ALBEDO_FADE)
  float fade = detailFade(gn, toEye);
#else
  float fade = 0.0;
#endif
#ifdef HAS_TEXTURE
  vec4 albedo = texture(uTex, uv);
#ifdef ALBEDO_FADE
  albedo.rgb = mix(albedo.rgb, uTexMean.rgb, fade * uTexMean.a);
#endif
  vec4 base = vec4(vTint.rgb, vAlpha) * albedo;
#else
  vec4 base = vec4(vTint.rgb, vAlpha);
#endif
  vec3 c = toLinear(base.rgb);
#ifndef UNLIT
#ifdef HAS_NORMAL_MAP
  vec3 n = perturb(gn, uv, axes, fade);
#else
  vec3 n = gn;
#endif
  // Sky-ish ambient from above, darker from below: keeps box faces apart.
  float sky = mix(0.7, 1.1, 0.5 + 0.5 * n.y);
  float ndl = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
  vec3 sun = uLightColor * (ndl * sunShadow());
#else
  vec3 sun = uLightColor * ndl;
#endif
  // Baked occlusion darkens the ambient fully, direct light only in part:
  // corners read, but a lamp or the sun still lights them.
  vec3 direct = sun;
#if LIGHT_COUNT > 0 && defined(VERTEX_LIGHTS)
  direct += vLocal;
#elif LIGHT_COUNT > 0
  direct += localLights(n, vWorld);
#endif
#ifdef BAKED_LIGHT
  direct += vBaked;
#endif
  float ao = vTint.a;
  vec3 light = uAmbient * sky * ao + direct * mix(1.0, ao, 0.5);
  c *= light;
#if defined(LINEAR) && defined(GLOSSY)
#ifdef HAS_ROUGH_MAP
  float r = uRoughness * texture(uRoughMap, uv).r;
#ifdef MAP_FADE
  r = mix(r, uRoughness, fade);
#endif
#else
  float r = uRoughness;
#endif
  vec3 h = normalize(toEye - uLightDir);
  // Schlick's x / (e - e x + x) for pow(x, e), e from 2 (rough) to 1024
  // (smooth): a division instead of a logarithm and two exponentials.
  float g = 1.0 - r, e = 2.0 + 1022.0 * (g * g) * (g * g), x = max(dot(n, h), 0.0);
  c += sun * (x / (e - e * x + x) * g * 0.4);
#endif
#endif
  c += uEmission;
#ifdef LINEAR
#ifdef UNLIT
  c = toDisplay(c);
#else
  c = toDisplay(toneMap(c * uExposure));
#endif
#endif
#ifdef FOG
  // Fog mixes on screen colours, so fog distances read the same in every quality.
  float f = clamp(vFog, 0.0, 1.0);
#ifdef SKY_FOG
  vec3 fogColor = skyColor(-toEye);
#else
  vec3 fogColor = uFogColor;
#endif
  c = mix(fogColor, c, f);
#endif
  fragColor = vec4(c, base.a);
}
)";

// Samples no texture and discards nothing, so a triangle leaves its whole shape in the depth
// buffer, whatever its material's alpha.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex attributes: the corners (-1, -1), (-1, 3) and (3, -1) come from gl_VertexID, and
// the part beyond the screen is clipped away. One triangle covers the view without the diagonal
// seam of two. With z equal to w the depth lands exactly on the far plane, so against a buffer
// cleared to 1 a strict less-than depth test would reject it; less-or-equal passes.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // Clockwise, the front faces' winding here.
  vec2 p = vec2(gl_VertexID == 2 ? 3.0 : -1.0, gl_VertexID == 1 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Takes the pixel's point on the far plane back to world space, where the divide by w is needed
// because the inverse projection leaves a scaled position. Subtracting the camera gives the view
// ray that picks the colour. Surfaces under SKY_FOG call the same skyColor with their own view
// ray, so full fog matches the sky drawn behind them as long as both programs get the same sky
// uniforms.
const char* kSkyFragment = "in vec2 vNdc;\nuniform mat4 uInvViewProj;\nuniform vec3 uCamPos;\nout vec4 fragColor;\n" SKY_COLOR R"(
void main() {
  vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  fragColor = vec4(skyColor(normalize(w.xyz / w.w - uCamPos)), 1.0);
}
)";

}  // namespace

// Each line is emitted only when the draw wants the feature and, where one applies, the quality
// allows it. The sources mostly test whether a name exists, not its value, so a feature is turned
// off by leaving its line out; defining it as 0 would still turn it on. LIGHT_COUNT is the
// exception and is always written, since the shader compares it as a number.
std::string LitShaderSource::Defines(const RenderQuality& q, const LitVariant& v, int maxJoints) {
  std::string d;
  // MAX_JOINTS sizes the uJoints array, so the joint numbers in the vertices have to stay below
  // it.
  if (v.skinned) d += "#define SKINNED 1\n#define MAX_JOINTS " + std::to_string(maxJoints) + "\n";
  // Also brings in the uRoughness, uExposure and uRoughMap uniforms, which do not exist in the
  // program otherwise.
  if (q.linearLighting) d += "#define LINEAR 1\n";
  // Unlit surfaces never read the sun, so they also save the vertex stage its shadow coordinates.
  if (q.shadows && v.shadowed && !v.unlit) d += "#define SHADOWS 1\n";
  if (q.sky) d += "#define SKY 1\n";
  if (v.unlit) d += "#define UNLIT 1\n";
  if (v.normalMap && q.normalMaps) d += "#define HAS_NORMAL_MAP 1\n";
  // The map is sampled only inside the highlight code, so it has no effect unless GLOSSY is
  // defined as well.
  if (v.roughnessMap && q.linearLighting) d += "#define HAS_ROUGH_MAP 1\n";
  if (v.worldUv) d += "#define WORLD_UV 1\n";
  if (v.textured) d += "#define HAS_TEXTURE 1\n";
  // Compiled in or out, not branched on: a software rasteriser runs both sides.
  if (v.fog) d += "#define FOG 1\n";
  // When the quality has no sky, fog falls back to the flat uFogColor.
  if (v.fog && v.skyFog && q.sky) d += "#define SKY_FOG 1\n";
  // The shader computes the highlight only when LINEAR is set too.
  if (v.glossy && !v.unlit) d += "#define GLOSSY 1\n";
  // Without this line the vertices still carry their baked light, but the shader does not add it.
  if (v.bakedLight && q.bakedLights && !v.unlit) d += "#define BAKED_LIGHT 1\n";
  // Moves the light loop from the fragment to the vertex stage. The sum then uses the vertex
  // normal, so a normal map no longer changes how point and spot lights fall; the sun still
  // follows it.
  if (q.vertexLights) d += "#define VERTEX_LIGHTS 1\n";
  // Repeats the conditions of HAS_NORMAL_MAP and HAS_ROUGH_MAP above; a change to either must be
  // made here too.
  const bool maps = (v.normalMap && q.normalMaps) || (v.roughnessMap && q.linearLighting);
  // Maps count as mipmapped only when both quality flags are set. With just one of them the fade
  // is still needed to stop distant shimmer.
  if (q.distanceFade && maps && !(q.mipmaps && q.mapMipmaps) && !v.unlit) d += "#define MAP_FADE 1\n";
  // Tiled level surfaces only: a model's texture atlas would fade to one colour.
  if (q.distanceFade && v.textured && v.worldUv && !q.mipmaps) d += "#define ALBEDO_FADE 1\n";
  // An object touched by 6 lights under a limit of 4 gets LIGHT_COUNT 4, and the light uniform
  // arrays have that length. At 0 the arrays and the loop are left out altogether, as GLSL has no
  // arrays of length zero.
  d += "#define LIGHT_COUNT " + std::to_string(v.unlit ? 0 : std::min(v.lights, q.lightsPerObject)) + "\n";
  return d;
}

// These return pointers to string literals, which live as long as the program and must not be
// freed. The text has no #version line and none of the defines, so it does not compile as a shader
// by itself.
const char* LitShaderSource::Vertex() { return kVertex; }
const char* LitShaderSource::Fragment() { return kFragment; }
const char* LitShaderSource::DepthFragment() { return kDepthFragment; }
const char* LitShaderSource::SkyVertex() { return kSkyVertex; }
const char* LitShaderSource::SkyFragment() { return kSkyFragment; }

}  // namespace bh
