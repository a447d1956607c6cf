/*
 * Copies a directory tree by recursion into a temporary sibling of the target, then renames that
 * into place; one error code runs through both stages and supplies the failure message.
 */
#include "platform/files/directory_copy.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files/host_files.h"

namespace fs = std::filesystem;

namespace {
void CopyTree(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::create_directory(to, error);
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    // Does not follow links, so a link to a directory above cannot make the recursion endless.
    const fs::file_status status = it->symlink_status(error);
    if (error) return;
    const fs::path target = to / it->path().filename();
    if (fs::is_directory(status)) CopyTree(it->path(), target, error);
    else if (fs::is_regular_file(status)) fs::copy_file(it->path(), target, error);
    if (error) return;
  }
}
}  // namespace

std::string CopyDirectoryTree(const std::string& from, const std::string& to) {
  const fs::path target(to);
  if (std::string problem = MakeHostDirectories(target.parent_path().string()); !problem.empty())
    return "cannot make " + target.parent_path().string() + ": " + problem;
  const fs::path temporary =
      target.parent_path() / ("." + target.filename().string() + ".new-" + std::to_string(getpid()));
  std::error_code error, ignored;
  // Clears leftovers under the same process number, since copy_file refuses an existing file.
  fs::remove_all(temporary, ignored);
  CopyTree(from, temporary, error);
  if (!error) fs::rename(temporary, target, error);
  if (!error) return {};
  // Uses its own error code, so that the message below still tells the first failure.
  fs::remove_all(temporary, ignored);
  return "cannot copy " + from + " to " + to + ": " + error.message();
}
