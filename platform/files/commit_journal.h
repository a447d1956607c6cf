// The journal of a commit (platform/files/file_commit.h): the files it names and
// its bytes. Every field the decoding gives is bounded, so that a journal
// that is damaged or made up by hand can neither make the program allocate
// without end nor name a place outside the world; what it says is checked
// against the files themselves before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How an entry of the journal is put in place.
enum class EntryKind : std::uint8_t {
  kReplaced,        // a file, whole from its temporary file
  kInPlace,         // a file, `tail` written at `offset`
  kDirectoryMade,   // a directory of the world's, renamed from its temporary name
  kDirectoryMoved,  // a directory, renamed to `movedTo`
};

// One file or directory of a commit: where it goes, and what it must hold.
struct JournalEntry {
  std::string path;  // host name relative to the world, "/" between parts
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  EntryKind kind = EntryKind::kReplaced;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> tail;
  std::string movedTo;  // held in the journal where a tail is
};

// What one commit may hold; a commit beyond them is refused before
// anything is written, a journal beyond them does not decode.
inline constexpr std::size_t kMostJournalEntries = 64;
inline constexpr std::uint64_t kMostCommitFileBytes = std::uint64_t{16} << 20;
inline constexpr std::size_t kMostTailBytes = 8192;            // one file's, written in place
inline constexpr std::size_t kMostTailsBytes = 4 * kMostTailBytes;  // the whole journal's
inline constexpr std::size_t kMostNamePartChars = 24;
inline constexpr std::size_t kMostJournalPathBytes = 4 * kMostNamePartChars + 1;  // UTF-8
inline constexpr std::size_t kMaxJournalBytes = 1 << 16;
static_assert(4 + 4 + kMostJournalEntries * (2 + kMostJournalPathBytes + 8 + 8 + 1 + 8 + 4) + kMostTailsBytes + 8 <=
              kMaxJournalBytes);

// A path the commit writes: a name of the world's directory, or a
// directory's name, "/" and a name in it. Each name is made of the
// characters DOS allows in one (code page 866, no separator, no wildcard),
// at most kMostNamePartChars of them, and begins with no point.
bool IsCommitPath(std::string_view hostPath);

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeJournal(const std::vector<JournalEntry>& entries);
// Nothing for a journal that is cut short, damaged, or beyond the bounds.
std::optional<std::vector<JournalEntry>> DecodeJournal(std::span<const std::uint8_t> bytes);
