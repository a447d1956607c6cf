/*
 * Turns DosKey values, keypad labels and UTF-8 text into the bytes a KeyQueue holds, and types the
 * bytes of a held key again. KeyRepeat has no timer of its own: the caller passes the time to
 * Press and later to Deliver, which pushes what has fallen due. Text that arrives after the press
 * joins the repeat through AddCodes.
 */
#include "platform/keys/dos_keys.h"

#include <algorithm>

#include "platform/cp866.h"

namespace {

struct KeyEntry {
  std::uint8_t code;      // the plain code, or 0 for an extended key
  std::uint8_t scanCode;  // the scan code after the 0 of an extended key
};

// In the order of DosKey.
constexpr KeyEntry kKeyTable[] = {
    {key::kEnter, 0},                 // Enter
    {key::kEsc, 0},                   // Esc
    {key::kBackspace, 0},             // Backspace
    {key::kTab, 0},                   // Tab
    {key::kExtended, scan::kUp},      // Up
    {key::kExtended, scan::kDown},    // Down
    {key::kExtended, scan::kLeft},    // Left
    {key::kExtended, scan::kRight},   // Right
    {key::kExtended, scan::kPgUp},    // PgUp
    {key::kExtended, scan::kPgDn},    // PgDn
    {key::kExtended, scan::kHome},    // Home
    {key::kExtended, scan::kEnd},     // End
    {key::kExtended, scan::kInsert},  // Insert
    {key::kExtended, scan::kDelete},  // Delete
    {key::kExtended, 59},             // F1
    {key::kExtended, 60},             // F2
    {key::kExtended, 61},             // F3
    {key::kExtended, 62},             // F4
    {key::kExtended, 63},             // F5
    {key::kExtended, 64},             // F6
    {key::kExtended, 65},             // F7
    {key::kExtended, 66},             // F8
    {key::kExtended, scan::kF9},      // F9
    {key::kExtended, 68},             // F10
    {key::kExtended, 133},            // F11
    {key::kExtended, 134},            // F12
};
// DosKeyCodes indexes the table by the enum's value, so a key added without a row must not
// compile. This checks the count alone; the order of the rows is kept by hand.
static_assert(std::size(kKeyTable) == std::size_t(DosKey::kF12) + 1);

struct KeypadEntry {
  char label;
  DosKey key;
};

constexpr KeypadEntry kKeypadTable[] = {
    {'8', DosKey::kUp},   {'2', DosKey::kDown}, {'4', DosKey::kLeft},   {'6', DosKey::kRight},
    {'9', DosKey::kPgUp}, {'3', DosKey::kPgDn}, {'7', DosKey::kHome},   {'1', DosKey::kEnd},
    {'0', DosKey::kInsert}, {'.', DosKey::kDelete},
};

}  // namespace

KeyCodes DosKeyCodes(DosKey key) {
  const KeyEntry& entry = kKeyTable[std::size_t(key)];
  // kUp gives {0, 72}, kEnter gives {13}.
  return entry.code == key::kExtended ? KeyCodes{0, entry.scanCode} : KeyCodes{entry.code};
}

std::optional<DosKey> KeypadKeyWithoutNumLock(char label) {
  for (const KeypadEntry& entry : kKeypadTable)
    if (entry.label == label) return entry.key;
  return std::nullopt;
}

KeyCodes TypedTextCodes(std::string_view utf8) {
  const std::string text = Utf8ToCp866(utf8);
  return KeyCodes(text.begin(), text.end());
}

void KeyRepeat::Press(std::uint32_t key, const KeyCodes& codes, std::uint64_t now) {
  key_ = key;
  codes_ = codes;
  due_ = now + kDelayMs;
}

void KeyRepeat::AddCodes(const KeyCodes& codes) {
  // With no key held the text is not kept, so it cannot join the codes of a later press.
  if (key_ != kNoKey) codes_.insert(codes_.end(), codes.begin(), codes.end());
}

void KeyRepeat::Release(std::uint32_t key) {
  // Releasing an earlier key leaves the repeat of the one pressed last running.
  if (key == key_) Stop();
}

void KeyRepeat::Stop() {
  key_ = kNoKey;
  codes_.clear();
}

void KeyRepeat::Deliver(std::uint64_t now, KeyQueue& keys) {
  if (!NextDue() || now < due_) return;
  // With due_ at 500 and now at 700, 200 / 92 + 1 = 3 repeats are due (500, 592, 684), and due_
  // moves on to 776.
  const std::uint64_t due = (now - due_) / kIntervalMs + 1;
  // The limit counts repeats, not bytes: 15 repeats of an arrow push 30 bytes.
  for (std::uint64_t i = 0; i < std::min(due, kMostQueued); ++i)
    for (const std::uint8_t code : codes_) keys.Push(code);
  // Moves past the repeats beyond the limit too, so they are dropped and not delivered by the next
  // call.
  due_ += due * kIntervalMs;
}

std::optional<std::uint64_t> KeyRepeat::NextDue() const {
  // A key whose text has not arrived yet has no codes and nothing to repeat.
  if (key_ == kNoKey || codes_.empty()) return std::nullopt;
  return due_;
}
