TexturesAndColors2.fx: the main effect for cards below shader model 3.0: the
six techniques of TexturesAndColors.fx without shadows, with the same code:

  ModTexture, LightingOnly           lit per vertex
  PPModTexture, PPLightingOnly       lit per pixel
  PPSpecModTexture, PPSpecLightingOnly  lit per pixel with a specular highlight
  SeenThrough                        an object's outline where nearer surfaces hide it (the ball)

"ModTexture" techniques take the colour from meshTexture, "LightingOnly"
ones from meshColor. The light is a point light at lightSourcePosition;
ambienceFactor is the light level of a side that faces away from it (the
ambient floor), the light facing the lamp squarely gives full colour.
specPower and specIntensity shape the highlight seen from cameraPosition.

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

@technique PPSpecLightingOnly
pass vertex=perPixel fragment=specularColour cull=ccw zenable=true zwrite=true blend=off

@technique PPSpecModTexture
pass vertex=perPixel fragment=specularTexture cull=ccw zenable=true zwrite=true blend=off

@technique SeenThrough
pass vertex=perPixel fragment=seenThrough cull=ccw zenable=true zwrite=false blend=alpha
