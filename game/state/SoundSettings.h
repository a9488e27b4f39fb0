// SoundSettings: the four sound settings that begin both the game state's
// settings in force and every profile, so that one operation can apply either.
// A plain record; valid for as long as the record that begins with it.
#pragma once

struct SoundSettings
{
    bool sound = true;     // sound effects on
    int soundVolume = 15;  // 0..15
    bool music = true;     // music on
    int musicVolume = 15;  // 0..15
};
