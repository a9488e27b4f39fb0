#include "game/state/Profile.h"

#include "game/state/StateFile.h"

Profile::Profile(const std::string& name)
    : name(name)
{
}

// The record's order is the file's own (name first, click rotation speed
// before rod selection, best level and result near the end), not the order of
// the fields above.
void Profile::write(std::ostream& out) const
{
    writeString(out, name);
    writeBool(out, sound);
    writeInt(out, soundVolume);
    writeBool(out, music);
    writeInt(out, musicVolume);
    writeBool(out, shadows);
    writeBool(out, rotBoundaries);
    writeInt(out, clickRotVel);
    writeInt(out, rodSelection);
    writeBool(out, assistedMode);
    writeInt(out, horizontalMouseSens);
    writeInt(out, verticalMouseSens);
    writeBool(out, rim);
    writeInt(out, bestLevel);
    writeInt(out, bestResult);
    writeInt(out, rodRotDir);
}

bool Profile::read(std::istream& in, bool shaderModel3)
{
    name = readString(in, kMaxNameBytes);
    bool storedShadows = false;
    const bool whole = in
        && readBool(in, sound)
        && readInt(in, soundVolume)
        && readBool(in, music)
        && readInt(in, musicVolume)
        && readBool(in, storedShadows)
        && readBool(in, rotBoundaries)
        && readInt(in, clickRotVel)
        && readInt(in, rodSelection)
        && readBool(in, assistedMode)
        && readInt(in, horizontalMouseSens)
        && readInt(in, verticalMouseSens)
        && readBool(in, rim)
        && readInt(in, bestLevel)
        && readInt(in, bestResult)
        && readInt(in, rodRotDir);
    if (!whole)
        return false;

    // Without shader model 3.0 there is no shadow map, so the setting is off
    // and the next save stores it off.
    shadows = storedShadows && shaderModel3;

    // A hand-edited or damaged file must not index past the option lists, the
    // roster or the opponents' pictures.
    soundVolume = clampToRange(soundVolume, 0, kMaxVolume);
    musicVolume = clampToRange(musicVolume, 0, kMaxVolume);
    clickRotVel = clampToRange(clickRotVel, kMinSetting, kMaxSetting);
    rodSelection = clampToRange(rodSelection, 0, kMaxRodSelection);
    horizontalMouseSens = clampToRange(horizontalMouseSens, kMinSetting, kMaxSetting);
    verticalMouseSens = clampToRange(verticalMouseSens, kMinSetting, kMaxSetting);
    bestLevel = clampToRange(bestLevel, kNoLevel, kMaxLevel);
    bestResult = clampToRange(bestResult, 0, kMaxResult);
    rodRotDir = clampToRange(rodRotDir, 0, kMaxRodRotDir);
    return true;
}
