// MatchView: where a match is seen from and lit: the camera above the
// human's side of the table looking down on it, the light over the table's
// middle, and the shadow map cast from that light. Used by the match
// screen's start-up and by the table scenes of the tests and benchmarks, so
// that both show the table exactly as the game does.
#pragma once

class ZECamera;
class ZERenderer;

// The match camera's orientation and position (table-centred frame).
void placeMatchCamera(ZECamera& camera);

// The main effect's light position, when the renderer has its effect.
void setMatchLight(ZERenderer* renderer);

// Only on a shader model 3.0 device: a new shadow map for the renderer, seen
// from the light. The renderer's shader-model-3.0 flag becomes whether it
// could be made; on success the renderer owns it, otherwise it is destroyed
// and the game runs without shadows. Returns the flag.
bool createMatchShadowMap(ZERenderer* renderer);
