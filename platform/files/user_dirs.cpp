/*
 * Finds per-user directories from environment variables and the user-dirs.dirs text, and builds
 * paths beside the running program. Variables pass through one filter that turns unset, empty and
 * relative values into an empty string, so each lookup tests only for empty before it falls back.
 * An empty result means that nothing was found.
 */
#include "platform/files/user_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
// An environment variable; the conventions count an empty one as unset,
// and a relative one as invalid.
std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// A file that cannot be opened gives an empty text, in which PicturesEntry finds no entry.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

std::string PicturesEntry(std::string_view userDirs, std::string_view home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::string_view rest = userDirs;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Without a further newline, rest becomes empty and this line is the last one examined.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    const std::size_t quote = line.find('"');
    // The first line with the key decides: a malformed value ends the search, and later lines are
    // not tried.
    if (quote == std::string_view::npos) return {};
    line = line.substr(0, quote);
    std::string path;
    if (line.starts_with("$HOME")) path = std::string(home) + std::string(line.substr(5));
    else if (line.starts_with("/")) path = std::string(line);
    else return {};
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Trailing slashes are gone by now, so "$HOME/" with home /home/u also compares equal and
    // counts as switched off.
    return path == home ? std::string() : path;
  }
  return {};
}

std::string PicturesDirectory() {
  if (std::string dir = AbsoluteVariable("XDG_PICTURES_DIR"); !dir.empty()) return dir;
  const std::string home = AbsoluteVariable("HOME");
  std::string config = AbsoluteVariable("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    std::string dir = PicturesEntry(ReadText(config + "/user-dirs.dirs"), home);
    std::error_code error;
    // The error code overload keeps a failed lookup from throwing; the home directory is returned
    // instead.
    if (!dir.empty() && std::filesystem::is_directory(dir, error)) return dir;
  }
  return home;
}

std::string UserDataDirectory() {
  if (std::string dir = AbsoluteVariable("XDG_DATA_HOME"); !dir.empty()) return dir;
  const std::string home = AbsoluteVariable("HOME");
  return home.empty() ? std::string() : home + "/.local/share";
}

std::string BesideExecutable(std::string_view relative) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / relative).lexically_normal().string();
}
