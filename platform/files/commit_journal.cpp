#include "platform/files/commit_journal.h"

#include <algorithm>

#include "platform/cp866.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kJournalMagic[4] = {'M', 'G', 'J', '1'};
// The bytes of an entry without its path and tail.
constexpr std::size_t kEntryFixedBytes = 2 + 8 + 8 + 1 + 8 + 4;

void PutNumber(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads little-endian numbers and strings, refusing to run past the end.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool ok = true;

  std::size_t Left() const { return bytes.size() - at; }
  std::uint64_t Number(int size) {
    std::uint64_t v = 0;
    if (static_cast<std::size_t>(size) > Left()) ok = false;
    for (int i = 0; ok && i < size; ++i) v |= std::uint64_t{bytes[at++]} << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> Span(std::uint64_t size) {
    if (size > Left()) ok = false;
    if (!ok) return {};
    const auto s = bytes.subspan(at, static_cast<std::size_t>(size));
    at += static_cast<std::size_t>(size);
    return s;
  }
};

// A character DOS allows in a name.
bool DosNameCharacter(unsigned char c) {
  constexpr std::string_view kRefused = "\"*+,/:;<=>?[\\]|";
  return c > ' ' && c != 127 && kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

// One part of a path, as the program names its files ("Reports-01.prz"
// is longer than DOS allows): never "." or "..", nor hidden as the
// commit's own files are.
bool IsNamePart(std::string_view hostName) {
  const std::string cp866 = Utf8ToCp866(hostName);
  if (cp866.empty() || cp866.size() > kMostNamePartChars || cp866.front() == '.' || Cp866ToUtf8(cp866) != hostName) return false;
  return std::all_of(cp866.begin(), cp866.end(), [](char c) { return DosNameCharacter(static_cast<unsigned char>(c)); });
}

// What a commit writes for the entry: a tail exactly up to the file's end
// (the offset cannot wrap), a whole file with none, or a directory made in
// the world's or moved inside it, with nothing else (its checksum unused).
bool BoundedEntry(const JournalEntry& e) {
  if (!IsCommitPath(e.path) || e.size > kMostCommitFileBytes) return false;
  switch (e.kind) {
    case EntryKind::kReplaced: return e.offset == 0 && e.tail.empty();
    case EntryKind::kInPlace:
      return e.tail.size() <= kMostTailBytes && e.tail.size() <= e.size && e.offset == e.size - e.tail.size();
    case EntryKind::kDirectoryMade:
      return e.path.find('/') == std::string::npos && e.size == 0 && e.offset == 0 && e.tail.empty();
    case EntryKind::kDirectoryMoved:
      return IsCommitPath(e.movedTo) && e.movedTo != e.path && e.size == 0 && e.offset == 0;
  }
  return false;
}
}  // namespace

bool IsCommitPath(std::string_view hostPath) {
  if (hostPath.size() > kMostJournalPathBytes) return false;
  const std::size_t slash = hostPath.find('/');
  if (slash == std::string_view::npos) return IsNamePart(hostPath);
  return IsNamePart(hostPath.substr(0, slash)) && IsNamePart(hostPath.substr(slash + 1));
}

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

Bytes EncodeJournal(const std::vector<JournalEntry>& entries) {
  Bytes out(kJournalMagic, kJournalMagic + 4);
  PutNumber(out, entries.size(), 4);
  for (const JournalEntry& e : entries) {
    PutNumber(out, e.path.size(), 2);
    out.insert(out.end(), e.path.begin(), e.path.end());
    PutNumber(out, e.size, 8);
    PutNumber(out, e.checksum, 8);
    PutNumber(out, static_cast<std::uint8_t>(e.kind), 1);
    PutNumber(out, e.offset, 8);
    const Bytes tail = e.kind == EntryKind::kDirectoryMoved ? Bytes(e.movedTo.begin(), e.movedTo.end()) : e.tail;
    PutNumber(out, tail.size(), 4);
    out.insert(out.end(), tail.begin(), tail.end());
  }
  PutNumber(out, Fnv1a(out), 8);
  return out;
}

// mend: the entries were allocated before their count was bounded (a count
// of FFFFFFFFh ended every start), an offset could wrap the bounds check, a
// size had no bound (a file extended to 1 TiB), and a path with DOS
// separators in a part kept a journal that could never be finished. A
// commit names each file once.
std::optional<std::vector<JournalEntry>> DecodeJournal(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 16 || bytes.size() > kMaxJournalBytes || !std::equal(kJournalMagic, kJournalMagic + 4, bytes.begin()))
    return std::nullopt;
  const auto body = bytes.first(bytes.size() - 8);
  Reader sum{bytes, bytes.size() - 8};
  if (sum.Number(8) != Fnv1a(body)) return std::nullopt;
  Reader r{body, 4};
  const std::uint64_t count = r.Number(4);
  if (count > kMostJournalEntries || count * kEntryFixedBytes > r.Left()) return std::nullopt;
  std::vector<JournalEntry> entries;
  std::size_t tails = 0;
  for (std::uint64_t i = 0; i < count && r.ok; ++i) {
    JournalEntry e;
    const auto path = r.Span(r.Number(2));
    e.path.assign(path.begin(), path.end());
    e.size = r.Number(8);
    e.checksum = r.Number(8);
    const std::uint64_t kind = r.Number(1);
    e.kind = static_cast<EntryKind>(std::min<std::uint64_t>(kind, 0xFF));
    e.offset = r.Number(8);
    const auto tail = r.Span(r.Number(4));
    if (e.kind == EntryKind::kDirectoryMoved) e.movedTo.assign(tail.begin(), tail.end());
    else e.tail.assign(tail.begin(), tail.end());
    tails += tail.size();
    const bool again = std::any_of(entries.begin(), entries.end(), [&](const JournalEntry& other) { return other.path == e.path; });
    if (!r.ok || kind > static_cast<std::uint8_t>(EntryKind::kDirectoryMoved) || tails > kMostTailsBytes || again ||
        !BoundedEntry(e))
      return std::nullopt;
    entries.push_back(std::move(e));
  }
  if (!r.ok || r.at != body.size()) return std::nullopt;
  return entries;
}
