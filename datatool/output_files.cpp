#include "datatool/output_files.h"

#include <algorithm>
#include <vector>

#include "platform/files/files.h"

namespace {
// More directories than any world holds; a tree larger than this is only
// searched this far.
constexpr std::size_t kWorldDirectoryLimit = 100000;

// mend: whether dir is inside the world was decided by comparing paths, so
// a bind mount of a player directory was a way into it. The directories
// themselves are compared now: dir and each directory above it against
// the world and each directory below it.
bool Inside(const std::string& dir, const std::vector<HostDirectoryId>& world) {
  const std::vector<HostDirectoryId> chain = DirectoryAndAncestors(dir);
  return std::any_of(chain.begin(), chain.end(),
                     [&](const HostDirectoryId& id) { return std::find(world.begin(), world.end(), id) != world.end(); });
}
}  // namespace

std::string PrepareOutputDirectory(const std::string& dir, const std::string& world) {
  const std::vector<HostDirectoryId> worldTree = DirectoryTree(world, kWorldDirectoryLimit);
  const std::string existing = ExistingPart(dir);
  if (DirectoryAndAncestors(existing).empty()) return existing + " is not a directory";
  const char* const inside = "it is inside the world, which is never written into";
  if (Inside(existing, worldTree)) return inside;
  if (existing != dir) {
    if (const std::string problem = MakeHostDirectories(dir); !problem.empty()) return "cannot create it: " + problem;
    if (Inside(dir, worldTree)) return inside;  // made meanwhile through a link into the world
  }
  return {};
}
