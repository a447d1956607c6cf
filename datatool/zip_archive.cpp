/*
 * Reads a zip file held in memory into a list of names and contents. CentralEntries finds the end
 * record, walks the central directory and refuses what is over the limits before anything is
 * unpacked; EntryBytes then fetches each entry through its local header, copies or inflates it and
 * compares the CRC-32. Each step returns an empty string on success and otherwise the reason, and
 * the first reason ends the reading. The caller gets every entry or none.
 */
#include "datatool/zip_archive.h"

#include <zlib.h>

#include <cstdint>

namespace {
constexpr std::uint32_t kEndSignature = 0x06054b50, kCentralSignature = 0x02014b50, kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
// The comment's length is a 16-bit field, so the end record starts at most 65535 + 22 bytes before
// the file's end.
constexpr std::size_t kMostComment = 0xFFFF;  // how far before the end the end record may lie
constexpr std::uint16_t kStored = 0, kDeflated = 8, kEncrypted = 0x0001;

// Little-endian fields read only where the caller checked they lie inside.
struct Bytes {
  std::string_view data;
  std::uint16_t U16(std::size_t at) const {
    // The casts keep bytes from 80h up positive where char is signed; without them the sign would
    // spill into the high bits. Bytes 50h 4Bh give 4B50h.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8);
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
  // Whether [at, at + size) lies inside, without overflow.
  bool Holds(std::size_t at, std::size_t size) const { return at <= data.size() && size <= data.size() - at; }
};

// What the central directory says of an entry; local is the offset of its local header from the
// start of the file.
struct CentralEntry {
  std::string name;
  std::uint16_t method = 0;
  std::uint32_t crc = 0, packed = 0, size = 0, local = 0;
};

// The deflated bytes inflated to exactly `size` bytes; false when they give
// fewer, more, or are damaged.
bool Inflate(std::string_view packed, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream stream{};
  // Negative window bits select raw deflate data, as a zip holds it, without the zlib header and
  // checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(size);
  int result = inflate(&stream, Z_FINISH);
  // An output buffer filled before the stream's end: one more byte tells
  // an exact fit (Z_STREAM_END) from a longer entry.
  if (result == Z_BUF_ERROR && stream.avail_out == 0) {
    unsigned char extra = 0;
    stream.next_out = &extra;
    stream.avail_out = 1;
    result = inflate(&stream, Z_FINISH);
    // The spare byte was used, so the entry is longer than declared.
    if (stream.avail_out == 0) result = Z_DATA_ERROR;
  }
  const bool whole = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return whole;
}

std::string Damaged(const std::string& name) { return "\"" + name + "\": a damaged entry"; }

// The central directory's entries, every field checked against the file.
std::string CentralEntries(const Bytes& zip, std::vector<CentralEntry>& entries) {
  if (zip.data.size() < kEndSize) return "not a zip file";
  // The search starts at the last place an end record fits, which is right for a file without a
  // comment, and moves back a byte at a time.
  std::size_t end = zip.data.size() - kEndSize;
  const std::size_t earliest = end > kMostComment ? end - kMostComment : 0;
  while (end > earliest && zip.U32(end) != kEndSignature) --end;
  if (zip.U32(end) != kEndSignature) return "not a zip file";
  // Offset 10 holds the number of entries in all and offset 8 those on this disk; they differ when
  // the archive is split.
  const std::size_t count = zip.U16(end + 10);
  if (zip.U16(end + 4) != 0 || zip.U16(end + 8) != count) return "a zip file of several parts";
  if (count > kMostZipEntries) return "more than " + std::to_string(kMostZipEntries) + " entries";
  std::size_t at = zip.U32(end + 16), total = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // An entry must end before the end record, not merely inside the file, so the walk cannot run
    // into it.
    if (!zip.Holds(at, kCentralSize) || at + kCentralSize > end || zip.U32(at) != kCentralSignature) return "a damaged zip file";
    const std::size_t nameLength = zip.U16(at + 28);
    // The next header follows the name, the extra field and the comment, whose lengths vary: a
    // 5-byte name with neither puts it 46 + 5 = 51 bytes on.
    const std::size_t next = at + kCentralSize + nameLength + zip.U16(at + 30) + zip.U16(at + 32);
    if (next > end) return "a damaged zip file";
    CentralEntry entry{std::string(zip.data.substr(at + kCentralSize, nameLength)), zip.U16(at + 10), zip.U32(at + 16),
                       zip.U32(at + 20), zip.U32(at + 24), zip.U32(at + 42)};
    if ((zip.U16(at + 8) & kEncrypted) != 0) return "\"" + entry.name + "\": encrypted";
    if (entry.method != kStored && entry.method != kDeflated) return "\"" + entry.name + "\": a compression not read here";
    // Adds up the declared sizes, so contents over the limit are refused before memory is set
    // aside for them.
    total += entry.size;
    if (total > kMostZipBytes) return "its contents are more than " + std::to_string(kMostZipBytes >> 20) + " MiB";
    entries.push_back(std::move(entry));
    at = next;
  }
  return {};
}

std::string EntryBytes(const Bytes& zip, const CentralEntry& entry, std::string& out) {
  if (!zip.Holds(entry.local, kLocalSize) || zip.U32(entry.local) != kLocalSignature) return Damaged(entry.name);
  // The name and extra lengths are read again from the local header, since its extra field may
  // differ from the central one. The packed size, the size and the CRC come from the central
  // directory.
  const std::size_t data = std::size_t{entry.local} + kLocalSize + zip.U16(entry.local + 26) + zip.U16(entry.local + 28);
  if (!zip.Holds(data, entry.packed)) return Damaged(entry.name);
  const std::string_view packed = zip.data.substr(data, entry.packed);
  if (entry.method == kStored) {
    if (entry.packed != entry.size) return Damaged(entry.name);
    out.assign(packed);
  } else if (!Inflate(packed, entry.size, out)) {
    return Damaged(entry.name);
  }
  const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
  return crc == entry.crc ? "" : Damaged(entry.name);
}
}  // namespace

ZipContents ReadZipArchive(std::string_view data) {
  ZipContents contents;
  if (data.size() > kMostZipBytes) {
    contents.problem = "a zip file of more than " + std::to_string(kMostZipBytes >> 20) + " MiB";
    return contents;
  }
  const Bytes zip{data};
  std::vector<CentralEntry> entries;
  contents.problem = CentralEntries(zip, entries);
  for (std::size_t i = 0; i < entries.size() && contents.problem.empty(); ++i) {
    ZipEntry entry{entries[i].name, {}};
    contents.problem = EntryBytes(zip, entries[i], entry.bytes);
    contents.entries.push_back(std::move(entry));
  }
  // Drops the entries read before the fault, among them the faulty one, which was added too.
  if (!contents.problem.empty()) contents.entries.clear();
  return contents;
}
