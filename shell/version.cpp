#include "shell/version.h"

#include "macrogame_version.h"

std::string VersionLine(std::string_view program) {
  std::string line = std::string(program) + " " + kProgramVersion;
  if (kSourceCommit[0] != '\0') line += std::string(" (commit ") + kSourceCommit + ")";
  return line;
}
