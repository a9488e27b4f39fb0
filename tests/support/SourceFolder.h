// SourceFolder: where the tests find the source tree (its resources/, the
// test effects under tests/gl/effects/, tools/): VORLAN_SOURCE_DIR, which the
// test registration sets, else the working folder.
#pragma once

#include <string>

std::string sourceFolder();
