#include "start/registry_change.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "start/player_names.h"

namespace {
// Numbers tried for a removed player's directory before giving up.
constexpr int kMostRemovedCopies = 999;

RegistryChange FromCommit(CommitResult result) {
  switch (result) {
    case CommitResult::kDone:
    case CommitResult::kPending: return RegistryChange::kDone;  // committed: in place at the next change
    case CommitResult::kDiskFull: return RegistryChange::kDiskFull;
    case CommitResult::kReadOnly: return RegistryChange::kReadOnly;
    case CommitResult::kBusy: return RegistryChange::kBusy;
    case CommitResult::kJournalDamaged: return RegistryChange::kJournalDamaged;
    case CommitResult::kBlocked: return RegistryChange::kEntryInTheWay;
    case CommitResult::kFailed: break;
  }
  return RegistryChange::kFailed;
}

// A change in the making: the world's lock and every record of "Pl.dat"
// as read under it.
struct Change {
  HeldLock lock;
  std::vector<PlayerRecord> records;

  // Takes the lock and reads the file; the list shows what it holds now.
  RegistryChange Begin() {
    if (const CommitResult r = BeginWorldChange(lock); r != CommitResult::kDone) return FromCommit(r);
    switch (ReadRegistryAgain(records)) {
      case RegistryRead::kRead: return RegistryChange::kDone;
      case RegistryRead::kTooLong: return RegistryChange::kRegistryTooLong;
      case RegistryRead::kFailed: break;
    }
    return RegistryChange::kFailed;
  }

  // Whether the record at index is the one the list showed there.
  bool Listed(std::size_t index) const {
    const PlayerRecord& shown = registry.players[std::min<std::size_t>(index, kMaxPlayers - 1)];
    return index < kMaxPlayers && index < records.size() && records[index].name.view() == shown.name.view() &&
           records[index].dirCode == shown.dirCode;
  }

  // The list shows the file as it is now.
  RegistryChange Refused(RegistryChange why) {
    ListPlayers(records);
    return why;
  }

  RegistryChange CheckName(const NameText& name, std::size_t except) const {
    if (name.empty()) return RegistryChange::kBlankName;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (i != except && SameName(records[i].name.view(), name.view())) return RegistryChange::kNameTaken;
    return RegistryChange::kDone;
  }

  // Whether the player at index has a directory no other record names.
  bool OwnsDirectory(std::size_t index) const {
    const int dir = records[index].dirCode % 16;
    if (records[index].dirCode == 0) return false;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (i != index && records[i].dirCode != 0 && records[i].dirCode % 16 == dir) return false;
    return true;
  }

  // The registry as `records` hold it, with the other files and moves of
  // the change, in one commit.
  RegistryChange Commit(std::vector<FileReplacement> files = {}, std::span<const DirectoryMove> moves = {}) {
    const std::vector<std::uint8_t> bytes = EncodeRegistry(records);
    files.push_back({std::string(kRegistryName), bytes});
    // A commit whose renames are left to the next change is made: the list
    // shows it, as the registry will hold it.
    const RegistryChange result = FromCommit(CommitFiles(lock, files, moves));
    if (result == RegistryChange::kDone) ListPlayers(records);
    return result;
  }
};

// Where a removed player's directory goes: the removed players' folder,
// under the first number no entry there has; nothing when all are taken.
std::optional<std::string> AsideName(const std::string& dir) {
  for (int n = 1; n <= kMostRemovedCopies; ++n) {
    const std::string aside = std::string(kRemovedPlayersDir) + "\\" + dir + "." + std::to_string(n);
    SearchRecord found;
    if (FindFirst(aside, attr::kDirectory | attr::kHidden | attr::kSystem, found) != dos_error::kNone) return aside;
  }
  return std::nullopt;
}
}  // namespace

RegistryChange AddPlayer(std::string_view typedName) {
  Change change;
  if (const RegistryChange r = change.Begin(); r != RegistryChange::kDone) return r;
  const NameText name = TidyName(typedName);
  if (change.records.size() >= kMaxPlayers) return change.Refused(RegistryChange::kListFull);
  if (const RegistryChange r = change.CheckName(name, change.records.size()); r != RegistryChange::kDone) return r;
  change.records.push_back({.name = name});
  return change.Commit();
}

RegistryChange RenamePlayer(std::size_t index, std::string_view typedName) {
  Change change;
  if (const RegistryChange r = change.Begin(); r != RegistryChange::kDone) return r;
  if (!change.Listed(index)) return change.Refused(RegistryChange::kListChanged);
  const NameText name = TidyName(typedName);
  if (const RegistryChange r = change.CheckName(name, index); r != RegistryChange::kDone) return r;
  change.records[index].name = name;  // with nothing of the old name past the new one
  return change.Commit();
}

RegistryChange RemovePlayer(std::size_t index) {
  Change change;
  if (const RegistryChange r = change.Begin(); r != RegistryChange::kDone) return r;
  if (!change.Listed(index)) return change.Refused(RegistryChange::kListChanged);
  const PlayerRecord player = change.records[index];
  const std::string dir(PlayerDirName(player).view());
  // His directory, with his record kept in it as "Player.dat", moves into
  // the removed players' folder in the registry's own commit.
  std::vector<FileReplacement> kept;
  std::vector<DirectoryMove> moves;
  HeldLock playerLock;
  const std::vector<std::uint8_t> record = EncodeRegistry(std::span(&player, 1));
  if (change.OwnsDirectory(index)) {
    // mend: a directory that is a link was refused as "Ошибка записи Pl.dat".
    if (IsLink(dir) || IsLink(kRemovedPlayersDir)) return RegistryChange::kDirectoryLinked;
    switch (LockPlayerDirectory(dir, playerLock)) {
      case LockResult::kBusy: return RegistryChange::kPlayerBusy;
      case LockResult::kFailed: break;  // no directory there: nothing to keep
      case LockResult::kHeld:
        const std::optional<std::string> aside = AsideName(dir);
        if (!aside) return RegistryChange::kDirectoryStays;
        kept.push_back({dir + "\\" + std::string(kRemovedRecordName), record});
        moves.push_back({dir, *aside});
    }
  }
  change.records.erase(change.records.begin() + static_cast<std::ptrdiff_t>(index));
  return change.Commit(std::move(kept), moves);
}
