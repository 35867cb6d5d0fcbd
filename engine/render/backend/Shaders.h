/*
 * Holds GLSL source as string constants for five vertex and fragment pairs: meshes, shadow depth,
 * sprites, sky and UI. None of the strings contains a version line, so one has to be put in front
 * before compiling. Within a pair, the vertex stage's outputs must match the fragment stage's
 * inputs in name and type, and the attribute locations must match the vertex layouts set up in
 * C++. The mesh and sprite fragments repeat the same fog formula, and both mesh stages the same
 * light falloff, so a change to one belongs in the other too.
 */
#pragma once
// The back end's GLSL, written once for GLSL ES 3.00; desktop GL gets "#version 330 core" in
// place of the first line.

namespace cw::render::shaders {

// Per-vertex lights use the falloff (1 - d² / range²)², which reaches zero at the range: at 5
// units from a light of range 10 it is 0.75² = 0.5625. A spot fades in from its cone's edge to a
// quarter of the way towards the axis in cosine, so an edge cosine of 0.5 gives full light from
// 0.625. The tiny offset added to the normal keeps a zero normal from normalising to an undefined
// value.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world to the shadow map's texture space
uniform float uShadowOffset; // metres along the normal, against acne
uniform int uVertexLightCount;
uniform vec4 uVertexLightPos[8];    // as the fragment shader's lights
uniform vec4 uVertexLightColor[8];
uniform vec4 uVertexLightDir[8];
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
out vec2 vUv;
out vec3 vVertexLight;  // what the per-vertex lights give this vertex
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  vec3 n = normalize(vNormal + vec3(0.0, 1e-6, 0.0));
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
  vVertexLight = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uVertexLightCount) break;
    vec3 d = uVertexLightPos[i].xyz - world.xyz;
    float dist = length(d);
    vec3 l = d / max(dist, 0.0001);
    float fade = clamp(1.0 - (dist * dist) / (uVertexLightPos[i].w * uVertexLightPos[i].w), 0.0, 1.0);
    fade *= fade;
    if (uVertexLightColor[i].w > 0.5) {
      float c = dot(-l, uVertexLightDir[i].xyz);
      fade *= smoothstep(uVertexLightDir[i].w, mix(uVertexLightDir[i].w, 1.0, 0.25), c);
    }
    vVertexLight += uVertexLightColor[i].rgb * max(dot(n, l), 0.0) * fade;
  }
  gl_Position = uViewProjection * world;
}
)";

// Ambient, vertex lights, sun and pixel lights are summed and multiply the base colour; the
// highlight and emission are added afterwards, and fog goes on last, leaving alpha alone. Back
// faces flip their normal so both sides are lit. The shadow fades over the last 15 percent of its
// distance: at 100 units it is full up to 85, half at 92.5 and gone at 100. Points outside the map
// count as lit. The highlight belongs to the sun alone and vanishes where no sunlight is left
// after shadowing.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
in vec2 vUv;
in vec3 vVertexLight;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uMainTexture;
uniform int uTextured;        // 1: the material's texture multiplies the colour
uniform int uShadowMode;      // 0 none, 1 hard, 2 soft (for this draw)
uniform vec3 uShadowParams;   // texel size in the map, shadow distance, strength
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // the way the sunlight travels
uniform vec3 uSunColor;    // colour times intensity; black without a sun
uniform vec3 uAmbient;     // from the sky
uniform vec3 uGround;      // from below
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz, range
uniform vec4 uLightColor[8];  // rgb times intensity, 1 for a spot light
uniform vec4 uLightDir[8];    // spot: xyz the way it shines, w the cosine of half its cone
uniform int uFogMode;         // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;      // density, start, end
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uTextured == 1) base *= texture(uMainTexture, vUv);
  vec3 colour = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 light = mix(uGround, uAmbient, 0.5 + 0.5 * n.y) + vVertexLight;
    vec3 toSun = -uSunDir;
    float sun = max(dot(n, toSun), 0.0);
    if (uShadowMode != 0 && sun > 0.0) {
      float lit;
      if (uShadowMode == 1) {
        lit = texture(uShadowMap, vShadow);
      } else {
        float t = uShadowParams.x;
        lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-t, -t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, -t, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(-t, t, 0.0)) + texture(uShadowMap, vShadow + vec3(t, t, 0.0)));
      }
      // Outside the map, and towards its far edge, the shadow fades out.
      vec3 inside = step(vec3(0.0), vShadow) * step(vShadow, vec3(1.0));
      float dist = length(uCameraPos - vWorld);
      float fade = clamp((uShadowParams.y - dist) / (uShadowParams.y * 0.15), 0.0, 1.0) * inside.x * inside.y * inside.z;
      sun *= mix(1.0, lit, fade * uShadowParams.z);
    }
    vec3 halfway = normalize(toSun + toEye);
    float shine = pow(max(dot(n, halfway), 0.0), 32.0) * 0.25 * step(0.0001, sun);
    vec3 specular = uSunColor * shine;
    light += uSunColor * sun;
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      vec3 l = d / max(dist, 0.0001);
      float fade = clamp(1.0 - (dist * dist) / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
      fade *= fade;
      if (uLightColor[i].w > 0.5) {
        float c = dot(-l, uLightDir[i].xyz);
        fade *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), c);
      }
      light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fade;
    }
    colour = colour * light + specular;
  }
  colour += uEmission;
  if (uFogMode != 0) {
    float dist = length(uCameraPos - vWorld);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
    colour = mix(uFogColor, colour, f);
  }
  fragColor = vec4(colour, base.a);
}
)";

// Shadow casters: depth only.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// The body is empty because the rasteriser writes the depth by itself, but GLSL ES still needs a
// fragment stage to link the program.
inline constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// Particles, trails and flares: camera-facing quads built on the CPU, coloured per vertex. The
// shape is a soft disc from the quad's coordinates (-1..1; a trail runs along u = 0), sharper
// with a higher exponent (flares).
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aShape;  // u, v, exponent
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vShape;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vShape = aShape;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
precision highp float;
in vec3 vShape;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  float r2 = dot(vShape.xy, vShape.xy);
  float shape = pow(clamp(1.0 - r2, 0.0, 1.0), vShape.z);
  vec4 c = vec4(vColor.rgb, vColor.a * shape);
  if (uFogMode != 0) {
    float dist = length(uCameraPos - vWorld);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
    if (uAdditive == 1) c.a *= f;
    else c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

// A full-screen triangle; the sky colour comes from the direction through each pixel.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction is the difference between the pixel's points on the far and near planes, each
// divided by its w, so no camera position is needed. Exponents below 1 make the gradient change
// fastest near the horizon: at a height of 0.1 the sky colour already counts for about 0.25. The
// sun is a tight disc from the power of 900 plus a wide, faint glow from the power of 12.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 colour;
  if (dir.y >= 0.0) colour = mix(uHorizon, uSky, pow(dir.y, 0.6));
  else colour = mix(uHorizon, uGround, pow(-dir.y, 0.4));
  float sun = max(dot(dir, -uSunDir), 0.0);
  colour += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColor = vec4(colour, 1.0);
}
)";

// Turns target pixels, with the origin at the lower left, into clip space: on a target 1920 wide,
// x = 960 becomes 0 and x = 1920 becomes 1.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sign of u picks the texture, so sprites and text can share a draw; a sprite's u must stay
// below zero, as zero itself reads the font atlas. A u of -64 and v of 32 on a 256 by 128 sheet
// sample (0.25, 0.25). The font atlas supplies coverage in its red channel. Sprite texels are
// already premultiplied, so only the tint is multiplied by its alpha, whereas a raw image is
// multiplied by its alpha here.
inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
uniform int uRaw;  // 1: a raw image, its texture (0..1 coordinates) on the atlas's unit
out vec4 fragColor;
void main() {
  if (uRaw == 1) {
    vec4 texel = texture(uAtlas, vUv) * vColor;
    fragColor = vec4(texel.rgb * texel.a, texel.a);
    return;
  }
  // Texel coordinates: the shared font texture may have grown since they were made. A
  // negative u is a texel of the sprite sheet (premultiplied RGBA, tinted by the colour).
  // The output is premultiplied.
  if (vUv.x < 0.0) {
    vec4 texel = texture(uSprites, vec2(-vUv.x, vUv.y) / vec2(textureSize(uSprites, 0)));
    fragColor = texel * vec4(vColor.rgb * vColor.a, vColor.a);
  } else {
    float alpha = vColor.a * texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).r;
    fragColor = vec4(vColor.rgb * alpha, alpha);
  }
}
)";

}  // namespace cw::render::shaders
