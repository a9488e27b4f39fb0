/*
 * Reads VORLAN_SOURCE_DIR, falling back to "." when it is unset.
 */
#include "support/SourceFolder.h"

#include <cstdlib>

std::string sourceFolder()
{
    const char* source = std::getenv("VORLAN_SOURCE_DIR");
    return source != nullptr ? source : ".";
}
