/*
 * Builds the --version answer from the caller's program name and the build's constants, leaving
 * out an empty commit.
 */
#include "shell/version.h"

#include "macrogame_version.h"

std::string VersionText(std::string_view program) {
  std::string text = std::string(program) + " " + kProgramVersion;
  if (kSourceCommit[0] != '\0') text += std::string(" (commit ") + kSourceCommit + ")";
  return text + "\nCopyright 2026 The macrogame developers. Free software under the MIT licence.\n";
}
