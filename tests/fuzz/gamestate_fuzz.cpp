// "gamestate.dat" through GameState::read, as the game's load reads it.
// Beyond no crash: every value the game indexes or shows is in its range and
// within what the game keeps; what loads writes back bytes that load back to
// the same bytes; and the file cut short keeps the leading profiles and
// achievements of the whole one.
#include "FuzzTarget.h"

#include "game/state/GameState.h"

#include <sstream>
#include <string>

namespace
{
std::string bytesOf(const GameState& state)
{
    std::ostringstream out;
    state.write(out);
    return out.str();
}

bool readFrom(GameState& state, const std::string& bytes, bool shaderModel3)
{
    std::istringstream in(bytes);
    return state.read(in, shaderModel3);
}

void checkRanges(const GameState& state)
{
    FUZZ_CHECK(state.soundVolume >= 0 && state.soundVolume <= Profile::kMaxVolume, "sound volume");
    FUZZ_CHECK(state.musicVolume >= 0 && state.musicVolume <= Profile::kMaxVolume, "music volume");
    FUZZ_CHECK(state.profiles.size() <= static_cast<std::size_t>(GameState::kMostProfiles), "profile count");
    FUZZ_CHECK(state.achievements.size() <= static_cast<std::size_t>(GameState::kBestAchievements),
               "achievement count");
    for (const Profile* p : state.profiles)
    {
        FUZZ_CHECK(p->name.size() <= static_cast<std::size_t>(Profile::kMaxNameBytes), "name length");
        FUZZ_CHECK(p->soundVolume >= 0 && p->soundVolume <= Profile::kMaxVolume, "profile sound volume");
        FUZZ_CHECK(p->musicVolume >= 0 && p->musicVolume <= Profile::kMaxVolume, "profile music volume");
        FUZZ_CHECK(p->clickRotVel >= Profile::kMinSetting && p->clickRotVel <= Profile::kMaxSetting, "click speed");
        FUZZ_CHECK(p->horizontalMouseSens >= Profile::kMinSetting && p->horizontalMouseSens <= Profile::kMaxSetting,
                   "horizontal sensitivity");
        FUZZ_CHECK(p->verticalMouseSens >= Profile::kMinSetting && p->verticalMouseSens <= Profile::kMaxSetting,
                   "vertical sensitivity");
        FUZZ_CHECK(p->rodSelection >= 0 && p->rodSelection <= Profile::kMaxRodSelection, "rod selection");
        FUZZ_CHECK(p->rodRotDir >= 0 && p->rodRotDir <= Profile::kMaxRodRotDir, "rotation direction");
        FUZZ_CHECK(p->bestLevel >= Profile::kNoLevel && p->bestLevel <= Profile::kMaxLevel, "best level");
        FUZZ_CHECK(p->bestResult >= 0 && p->bestResult <= Profile::kMaxResult, "best result");
    }
    for (const Achievement* a : state.achievements)
    {
        FUZZ_CHECK(a->profileName.size() <= static_cast<std::size_t>(Profile::kMaxNameBytes), "achievement name");
        FUZZ_CHECK(a->level >= 0 && a->level <= Profile::kMaxLevel, "achievement level");
        FUZZ_CHECK(a->result >= 0 && a->result <= Profile::kMaxResult, "achievement result");
    }
}

// Whether every record of `part` is the record at the same place in `whole`.
void checkLeadingRecords(const GameState& part, const GameState& whole, std::size_t cut)
{
    const std::string at = " (cut at " + std::to_string(cut) + ")";
    FUZZ_CHECK(part.profiles.size() <= whole.profiles.size(), "a cut file holds more profiles" + at);
    for (std::size_t i = 0; i < part.profiles.size(); ++i)
    {
        std::ostringstream a, b;
        part.profiles[i]->write(a);
        whole.profiles[i]->write(b);
        FUZZ_CHECK(a.str() == b.str(), "profile " + std::to_string(i) + " differs" + at);
    }
    FUZZ_CHECK(part.achievements.size() <= whole.achievements.size(), "a cut file holds more achievements" + at);
    if (!part.achievements.empty())
        FUZZ_CHECK(part.profiles.size() == whole.profiles.size(), "achievements without all the profiles" + at);
    for (std::size_t i = 0; i < part.achievements.size(); ++i)
    {
        const Achievement& a = *part.achievements[i];
        const Achievement& b = *whole.achievements[i];
        FUZZ_CHECK(a.profileName == b.profileName && a.level == b.level && a.result == b.result,
                   "achievement " + std::to_string(i) + " differs" + at);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool shaderModel3 : {true, false})
    {
        GameState state;
        readFrom(state, bytes, shaderModel3);
        checkRanges(state);

        // What save would write loads whole and writes the same bytes again.
        const std::string saved = bytesOf(state);
        GameState reloaded;
        FUZZ_CHECK(readFrom(reloaded, saved, shaderModel3), "what save writes does not load whole");
        FUZZ_CHECK(bytesOf(reloaded) == saved, "what save writes does not write back the same");
        if (!shaderModel3)
            continue;

        // Cut at a few places: the leading records are the whole file's.
        for (std::size_t k = 1; k < 8; ++k)
        {
            const std::size_t cut = size * k / 8;
            GameState part;
            readFrom(part, bytes.substr(0, cut), true);
            checkLeadingRecords(part, state, cut);
        }
    }
    return 0;
}
