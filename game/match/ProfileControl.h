// ProfileControl: how a profile's settings become the human player's control
// at a match start: rotation boundaries, click rotation speed, rotation
// direction, assisted mode, rod selection and the two mouse sensitivities,
// with the assisting rods' fixed speeds. Used by the match screen and by the
// headless matches, so both play with the settings exactly as the game does.
#pragma once

class AssistedControl;
class ZEInput;
struct Profile;

// Writes the profile's settings into control, which reads input. A rod
// selection outside 0..3 leaves the control's selection as it was.
void applyProfileToControl(AssistedControl& control, const Profile& profile, ZEInput* input);
