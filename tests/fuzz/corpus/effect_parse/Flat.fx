Flat.fx: the tests' own small effect: flat colours and a texture on screen-
space geometry, to pin down the effect file format.

The format, section by section (a line starting with "@" in its first
column opens a section; lines before the first section, like these, are the
file's comment):
  @parameters      one per line: TYPE NAME [= VALUES] [OPTIONS]; TYPE is
                   float, vec2, vec3, vec4, mat4, int, bool or sampler2D;
                   VALUES are the starting numbers (a mat4 row by row, as
                   D3DX writes it); a sampler2D takes filter=linear|point and
                   address=wrap|clamp. "//" lines are comments.
  @shared          GLSL put into every shader after the declarations
  @vertex NAME     GLSL of one vertex shader with its main()
  @fragment NAME   GLSL of one fragment shader with its main()
  @technique NAME  one line per pass: pass vertex=NAME fragment=NAME
                   [cull=none|cw|ccw] [zenable=true|false] [zwrite=true|false]
                   [blend=off|alpha|add]
Every shader is GLSL 3.30 core; it sees a uniform per parameter, the vertex
inputs inPosition, inNormal, inTexCoord0..3, inColor, inTangent at the
device's fixed locations, and writes outColor in a fragment shader.
Matrices apply as `wvp * v`.

@parameters
mat4 wvp = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
vec4 meshColor = 1 0 0 1
float ambienceFactor = 1
// The texture is sampled texel by texel so tests can read exact colours.
sampler2D meshTexture filter=point address=clamp

@shared
vec4 scaled(vec4 c)
{
    return vec4(c.rgb * ambienceFactor, c.a);
}

@vertex place
out vec2 uv;
void main()
{
    uv = inTexCoord0;
    gl_Position = wvp * vec4(inPosition, 1.0);
}

@fragment colour
void main()
{
    outColor = scaled(meshColor);
}

@fragment textured
in vec2 uv;
void main()
{
    outColor = scaled(texture(meshTexture, uv));
}

@technique Colour
pass vertex=place fragment=colour cull=none zenable=false

@technique Textured
pass vertex=place fragment=textured cull=none zenable=false

@technique Twice
pass vertex=place fragment=colour cull=none zenable=false blend=off
pass vertex=place fragment=colour cull=none zenable=false blend=add
