ShadowCaster.fx: draws the shadow casters into the shadow map, seen from
the lamp. Technique "Shadow" writes, for each texel, the caster's distance
from the lamp along the light's view axis (clip-space w of the light's
perspective) times 1/300, the light's far distance; the nearest caster wins
through the depth test. The renderer clears the map to 1, "nothing here".
TexturesAndColors.fx compares against these values, with the same scale.

Only the casters' sides that face the lamp are drawn: the table's models are
closed, and the back sides would only cost time.

@parameters
mat4 wvp = 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1

@vertex caster
out float distanceFromLight;
void main()
{
    gl_Position = wvp * vec4(inPosition, 1.0);
    distanceFromLight = gl_Position.w;
}

@fragment depth
in float distanceFromLight;
void main()
{
    outColor = vec4(distanceFromLight * (1.0 / 300.0), 0.0, 0.0, 1.0);
}

@technique Shadow
pass vertex=caster fragment=depth cull=ccw zenable=true zwrite=true blend=off
