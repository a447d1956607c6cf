// The entries of a zip file, as the page saves a world and as zip tools
// and file managers write one: stored or deflated, found through the
// central directory. A zip from anyone is read as hostile: every offset
// and size is checked against the file before it is used, an entry is
// inflated no further than the size it declares, checked against its
// CRC-32, and the whole is bounded in entries and bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMostZipBytes = std::size_t{64} << 20;        // of the zip file and of its contents
inline constexpr std::size_t kMostZipEntries = 4096;

struct ZipEntry {
  std::string name;   // as the zip holds it: UTF-8 or the DOS code page, "/" or "\" between parts
  std::string bytes;  // empty for a directory
};

struct ZipContents {
  std::string problem;  // empty when every entry was read
  std::vector<ZipEntry> entries;
};

ZipContents ReadZipArchive(std::string_view zip);
