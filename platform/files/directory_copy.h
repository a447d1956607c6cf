// A whole directory tree copied into place at once.
#pragma once

#include <string>

// Copies the tree at from (regular files and directories; links and
// anything else are left out) to the new directory to: first under a
// temporary name beside it, then renamed, so that to is either the whole
// copy or absent. The directories above to are made when missing. The
// reason of a failure, which leaves nothing behind; empty when copied.
std::string CopyDirectoryTree(const std::string& from, const std::string& to);
