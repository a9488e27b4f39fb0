#include "game/state/Achievement.h"

#include "game/state/StateFile.h"

Achievement::Achievement(const std::string& profileName, int level, int result)
    : profileName(profileName), level(level), result(result)
{
}

bool Achievement::read(std::istream& in)
{
    profileName = readString(in);
    return in && readInt(in, level) && readInt(in, result);
}

std::string Achievement::resultText() const
{
    return "5-" + std::to_string(result);
}
