// The version every program of the project answers --version with.
#pragma once

#include <string>
#include <string_view>

// "macrogame 1.0.0", and " (commit 0123456789ab)" when built from git, then
// a line of copyright and licence; each line ends in a newline.
std::string VersionText(std::string_view program);
