TexturesAndColors.fx: the main effect for cards with shader model 3.0. Every
mesh of the table is drawn with one of its ten techniques:

  ModTexture, LightingOnly           lit per vertex
  PPModTexture, PPLightingOnly       lit per pixel
  PPHSModTexture, PPHSLightingOnly   lit per pixel, in the soft shadows of the shadow map
  PPSpec...                          the same three with a specular highlight
  SeenThrough                        an object's outline where nearer surfaces hide it (the ball)

"ModTexture" techniques take the colour from meshTexture, "LightingOnly"
ones from meshColor. The light is a point light at lightSourcePosition;
ambienceFactor is the light level of a side that faces away from it (the
ambient floor), the light facing the lamp squarely gives full colour.
specPower and specIntensity shape the highlight seen from cameraPosition.

The shadowed techniques read the shadow map written by ShadowCaster.fx: for
every texel the distance from the light along its view axis, times
1/300 (the light's far distance), 1 where nothing was drawn. A point is lit
where it is no further from the light than that, with a small bias against
self-shadowing; eight taps spread over a disc about four texels across give
the soft edge. The map is a render target, stored with its row 0 at the light's
clip-space y = -1.

TexturesAndColors2.fx holds the same code without the shadowed techniques.

@parameters
mat4 world = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
mat4 view = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
mat4 projection = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
mat4 wvp = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
vec4 lightSourcePosition = 0 51 0 1
float ambienceFactor = 0.3
sampler2D meshTexture filter=linear address=wrap
vec4 meshColor = 1 1 1 1
vec4 cameraPosition = 0 0 0 1
float specPower = 1
float specIntensity = 0
mat4 lightViewProj = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
sampler2D shadowMap filter=point address=clamp

@shared
// Share of the lamp's light that reaches a surface with this normal at this
// point: 0 facing away, 1 facing it squarely.
float diffuseAt(vec3 position, vec3 normal)
{
    vec3 toLight = normalize(lightSourcePosition.xyz - position);
    return max(dot(normal, toLight), 0.0);
}

// The surface colour under the lamp: the ambient floor, and the rest of the
// way to full colour as the lamp's light reaches it.
vec3 lit(vec3 colour, float light)
{
    return colour * (ambienceFactor + (1.0 - ambienceFactor) * light);
}

// A Blinn-Phong highlight of the lamp seen from the camera.
float specularAt(vec3 position, vec3 normal)
{
    vec3 toLight = normalize(lightSourcePosition.xyz - position);
    vec3 toEye = normalize(cameraPosition.xyz - position);
    if (dot(normal, toLight) <= 0.0)
        return 0.0;
    vec3 halfway = normalize(toLight + toEye);
    return specIntensity * pow(max(dot(normal, halfway), 0.0), max(specPower, 1.0));
}

// Shadow map depth: distance along the light's view axis over its far distance.
const float shadowDepthScale = 1.0 / 300.0;
// Nearer than this (table units) to the nearest caster still counts as lit,
// more so on surfaces the light grazes.
const float shadowBias = 0.25;
const float shadowSlopeBias = 1.0;

#ifdef FRAGMENT_SHADER
// Where the soft edge looks for casters around a point, in texels: eight
// taps spread over a disc, so that the edge fades over about four texels.
const vec2 shadowTaps[8] = vec2[8](vec2(-0.61, -1.52), vec2(1.43, -0.87), vec2(-1.76, 0.12), vec2(0.29, -0.35),
                                   vec2(1.07, 0.91), vec2(-0.83, 1.18), vec2(0.22, 1.81), vec2(1.86, -0.06));

// How much of the lamp a point sees past the casters: 1 in full light, 0 in
// full shadow, in between along the soft edge.
float lightSeen(vec4 lightClip, float facing)
{
    if (lightClip.w <= 0.0)
        return 1.0;
    vec2 ndc = lightClip.xy / lightClip.w;
    if (abs(ndc.x) >= 1.0 || abs(ndc.y) >= 1.0)
        return 1.0;
    float bias = shadowBias + shadowSlopeBias * (1.0 - facing);
    float depth = (lightClip.w - bias) * shadowDepthScale;
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    vec2 centre = ndc * 0.5 + 0.5;
    float seen = 0.0;
    for (int i = 0; i < 8; ++i)
        seen += depth <= texture(shadowMap, centre + shadowTaps[i] * texel).r ? 1.0 : 0.0;
    return seen * 0.125;
}
#endif

@vertex perVertex
// Lit per vertex: the light level travels to the pixels.
out vec2 uv;
out float light;
void main()
{
    vec3 position = (world * vec4(inPosition, 1.0)).xyz;
    vec3 normal = normalize(mat3(world) * inNormal);
    light = diffuseAt(position, normal);
    uv = inTexCoord0;
    gl_Position = wvp * vec4(inPosition, 1.0);
}

@vertex perPixel
out vec3 position;
out vec3 normal;
out vec2 uv;
void main()
{
    position = (world * vec4(inPosition, 1.0)).xyz;
    normal = mat3(world) * inNormal;
    uv = inTexCoord0;
    gl_Position = wvp * vec4(inPosition, 1.0);
}

@vertex perPixelShadowed
out vec3 position;
out vec3 normal;
out vec2 uv;
out vec4 lightClip;
void main()
{
    vec4 worldPosition = world * vec4(inPosition, 1.0);
    position = worldPosition.xyz;
    normal = mat3(world) * inNormal;
    uv = inTexCoord0;
    lightClip = lightViewProj * worldPosition;
    gl_Position = wvp * vec4(inPosition, 1.0);
}

@fragment vertexLitTexture
in vec2 uv;
in float light;
void main()
{
    outColor = vec4(lit(texture(meshTexture, uv).rgb, light), 1.0);
}

@fragment vertexLitColour
in vec2 uv;
in float light;
void main()
{
    outColor = vec4(lit(meshColor.rgb, light), 1.0);
}

@fragment pixelLitTexture
in vec3 position;
in vec3 normal;
in vec2 uv;
void main()
{
    vec3 n = normalize(normal);
    outColor = vec4(lit(texture(meshTexture, uv).rgb, diffuseAt(position, n)), 1.0);
}

@fragment pixelLitColour
in vec3 position;
in vec3 normal;
in vec2 uv;
void main()
{
    vec3 n = normalize(normal);
    outColor = vec4(lit(meshColor.rgb, diffuseAt(position, n)), 1.0);
}

@fragment shadowedTexture
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 lightClip;
void main()
{
    vec3 n = normalize(normal);
    float diffuse = diffuseAt(position, n);
    float seen = lightSeen(lightClip, diffuse);
    outColor = vec4(lit(texture(meshTexture, uv).rgb, diffuse * seen), 1.0);
}

@fragment shadowedColour
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 lightClip;
void main()
{
    vec3 n = normalize(normal);
    float diffuse = diffuseAt(position, n);
    float seen = lightSeen(lightClip, diffuse);
    outColor = vec4(lit(meshColor.rgb, diffuse * seen), 1.0);
}

@fragment specularTexture
in vec3 position;
in vec3 normal;
in vec2 uv;
void main()
{
    vec3 n = normalize(normal);
    vec3 colour = lit(texture(meshTexture, uv).rgb, diffuseAt(position, n));
    outColor = vec4(colour + vec3(specularAt(position, n)), 1.0);
}

@fragment specularColour
in vec3 position;
in vec3 normal;
in vec2 uv;
void main()
{
    vec3 n = normalize(normal);
    vec3 colour = lit(meshColor.rgb, diffuseAt(position, n));
    outColor = vec4(colour + vec3(specularAt(position, n)), 1.0);
}

@fragment specularShadowedTexture
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 lightClip;
void main()
{
    vec3 n = normalize(normal);
    float diffuse = diffuseAt(position, n);
    float seen = lightSeen(lightClip, diffuse);
    vec3 colour = lit(texture(meshTexture, uv).rgb, diffuse * seen);
    outColor = vec4(colour + vec3(specularAt(position, n) * seen), 1.0);
}

@fragment specularShadowedColour
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec4 lightClip;
void main()
{
    vec3 n = normalize(normal);
    float diffuse = diffuseAt(position, n);
    float seen = lightSeen(lightClip, diffuse);
    vec3 colour = lit(meshColor.rgb, diffuse * seen);
    outColor = vec4(colour + vec3(specularAt(position, n) * seen), 1.0);
}


@fragment seenThrough
// Drawn by the renderer after the scene, only where something nearer hides
// the object: meshColor, faint across the object and strong toward its
// edge as the camera sees it, so its place and outline show through.
in vec3 position;
in vec3 normal;
in vec2 uv;
void main()
{
    vec3 n = normalize(normal);
    vec3 toEye = normalize(cameraPosition.xyz - position);
    float edge = 1.0 - abs(dot(n, toEye));
    outColor = vec4(meshColor.rgb, meshColor.a * mix(0.35, 0.95, edge * edge));
}

@technique ModTexture
pass vertex=perVertex fragment=vertexLitTexture cull=ccw zenable=true zwrite=true blend=off

@technique LightingOnly
pass vertex=perVertex fragment=vertexLitColour cull=ccw zenable=true zwrite=true blend=off

@technique PPLightingOnly
pass vertex=perPixel fragment=pixelLitColour cull=ccw zenable=true zwrite=true blend=off

@technique PPModTexture
pass vertex=perPixel fragment=pixelLitTexture cull=ccw zenable=true zwrite=true blend=off

@technique PPHSLightingOnly
pass vertex=perPixelShadowed fragment=shadowedColour cull=ccw zenable=true zwrite=true blend=off

@technique PPHSModTexture
pass vertex=perPixelShadowed fragment=shadowedTexture cull=ccw zenable=true zwrite=true blend=off

@technique PPSpecLightingOnly
pass vertex=perPixel fragment=specularColour cull=ccw zenable=true zwrite=true blend=off

@technique PPSpecModTexture
pass vertex=perPixel fragment=specularTexture cull=ccw zenable=true zwrite=true blend=off

@technique PPSpecHSLightingOnly
pass vertex=perPixelShadowed fragment=specularShadowedColour cull=ccw zenable=true zwrite=true blend=off

@technique PPSpecHSModTexture
pass vertex=perPixelShadowed fragment=specularShadowedTexture cull=ccw zenable=true zwrite=true blend=off

@technique SeenThrough
pass vertex=perPixel fragment=seenThrough cull=ccw zenable=true zwrite=false blend=alpha
