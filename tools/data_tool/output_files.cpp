/*
 * Vets an export's target directory and puts files into it under their final names only once their
 * bytes are complete; an empty string means success.
 */
#include "tools/data_tool/output_files.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace {
namespace fs = std::filesystem;

// Whether path is base or lies under it, both made absolute with their
// links followed as far as they exist.
bool Inside(const fs::path& path, const fs::path& base) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(base, ec), ec);
  const fs::path relative = p.lexically_relative(b);
  // Relative to /w, the path /w/out gives "out" and /w itself gives ".", both inside; /x gives
  // "../x", outside.
  return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

std::string OutputDirectoryProblem(const fs::path& dir, const fs::path& world) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "no such directory";
  if (Inside(dir, world)) return "it is inside the world, which is never written into";
  return {};
}

std::string WriteFileWhole(const fs::path& dir, const std::string& name, std::string_view bytes) {
  const fs::path target = dir / name;
  // Lies beside the target, so the rename stays within one directory.
  const fs::path temporary = dir / ("." + name + ".part");
  std::string problem;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested after it.
    out.close();
    if (!out) problem = "write failed";
  }
  std::error_code ec;
  if (problem.empty()) {
    fs::rename(temporary, target, ec);
    if (!ec) return {};
    problem = ec.message();
  }
  fs::remove(temporary, ec);
  return problem;
}
