#include "game/state/Achievement.h"

#include "game/state/Profile.h"
#include "game/state/StateFile.h"

Achievement::Achievement(const std::string& profileName, int level, int result)
    : profileName(profileName), level(level), result(result)
{
}

bool Achievement::read(std::istream& in)
{
    profileName = readString(in, Profile::kMaxNameBytes);
    if (!(in && readInt(in, level) && readInt(in, result)))
        return false;
    // The result is shown as "5-" and it; a won match concedes at most four.
    result = clampToRange(result, 0, Profile::kMaxResult);
    return true;
}

std::string Achievement::resultText() const
{
    return "5-" + std::to_string(result);
}
