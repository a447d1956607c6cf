/*
 * Turns a line of words into a list of key codes and feeds that list to the headless backend. The
 * parser cuts the line at blanks, except inside quoted texts, and tries each word as a tap, a
 * shot, a key name, a single character and a quoted text, in that order. Taps and shots refer to
 * the key list by position, so keys may only be appended. A word that fits nothing throws, and no
 * partial script is returned.
 */
#include "tools/lib/key_script.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backends/headless_backend.h"
#include "platform/cp866.h"
#include "platform/keys/key_queue.h"

namespace {
struct NamedKey {
  std::string_view name;
  std::vector<std::uint8_t> codes;
};

// F1 to F10 are scan codes 59 to 68; F11 and F12 come later.
const std::vector<NamedKey> kNamedKeys = {
    {"Enter", {key::kEnter}},     {"Esc", {key::kEsc}},         {"Space", {key::kSpace}},
    {"Backspace", {key::kBackspace}}, {"Tab", {key::kTab}},      {"Up", {0, scan::kUp}},
    {"Down", {0, scan::kDown}},   {"Left", {0, scan::kLeft}},   {"Right", {0, scan::kRight}},
    {"PgUp", {0, scan::kPgUp}},   {"PgDn", {0, scan::kPgDn}},   {"Home", {0, scan::kHome}},
    {"End", {0, scan::kEnd}},     {"Ins", {0, scan::kInsert}},  {"Del", {0, scan::kDelete}},
    {"F1", {0, 59}},  {"F2", {0, 60}},  {"F3", {0, 61}},  {"F4", {0, 62}},  {"F5", {0, 63}},
    {"F6", {0, 64}},  {"F7", {0, 65}},  {"F8", {0, 66}},  {"F9", {0, scan::kF9}}, {"F10", {0, 68}},
    {"F11", {0, 133}}, {"F12", {0, 134}},
};

bool SameWord(std::string_view a, std::string_view b) {
  // Only A to Z are folded; other bytes, such as those of Cyrillic letters, must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Each character of a UTF-8 text as a plain key of its code page 866 code.
void TypeText(std::string_view word, std::string_view text, KeyScript& script) {
  for (std::size_t i = 0; i < text.size();) {
    const int code = UnicodeToCp866(NextCodePoint(text, i));
    if (code < 0) throw std::invalid_argument("no code page 866 character in key word: " + std::string(word));
    script.keys.push_back({static_cast<std::uint8_t>(code)});
  }
}

bool Quoted(std::string_view word) {
  return word.size() >= 2 && (word.front() == '\'' || word.front() == '"') && word.back() == word.front();
}

// Where a quoted text that starts at i ends, blanks and all: past its
// closing quote when a blank or the end follows that.
std::optional<std::size_t> QuotedEnd(std::string_view text, std::size_t i) {
  const char quote = text[i];
  // A quote before a blank or the end is the character itself, not an opening.
  if ((quote != '\'' && quote != '"') || i + 1 == text.size() || text[i + 1] == ' ') return std::nullopt;
  // A quote with more text right after it belongs to the text: in 'it's ok' Enter the one at 3 is
  // passed over and the one at 8 closes, giving 9.
  for (std::size_t close = text.find(quote, i + 1); close != std::string_view::npos; close = text.find(quote, close + 1))
    if (close + 1 == text.size() || text[close + 1] == ' ') return close > i + 1 ? std::optional(close + 1) : std::nullopt;
  return std::nullopt;
}

// "tap:X,Y" with X and Y on the screen.
bool ParseTap(std::string_view word, KeyScript& script) {
  constexpr std::string_view kTapWord = "tap:";
  if (word.substr(0, kTapWord.size()) != kTapWord) return false;
  const std::string_view point = word.substr(kTapWord.size());
  const char* const end = point.data() + point.size();
  int x = -1, y = -1;
  const auto [afterX, xError] = std::from_chars(point.data(), end, x);
  // The end is tested before the comma is read, as "tap:12" stops right there.
  const bool comma = xError == std::errc{} && afterX != end && *afterX == ',';
  const auto [afterY, yError] = comma ? std::from_chars(afterX + 1, end, y) : std::from_chars_result{afterX, xError};
  // from_chars takes a minus sign and may stop early, so both the range and any leftover are
  // checked.
  if (!comma || yError != std::errc{} || afterY != end || x < 0 || x > 639 || y < 0 || y > 349)
    throw std::invalid_argument("no screen pixel in key word: " + std::string(word));
  // Must come before the push: the size is still the index the tap's key will get.
  script.taps[script.keys.size()] = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  script.keys.push_back({0, scan::kTap});
  return true;
}

void ParseWord(std::string_view word, KeyScript& script) {
  if (ParseTap(word, script)) return;
  if (SameWord(word, "shot")) {
    // "a shot b" stores 1; two shots in a row store the same count twice.
    script.shots.push_back(script.keys.size());
    return;
  }
  for (const NamedKey& named : kNamedKeys)
    if (SameWord(word, named.name)) {
      script.keys.push_back(named.codes);
      return;
    }
  // Counts characters, not bytes, so "Я" passes with its two bytes, and a lone quote types itself.
  if (cp866_detail::CodePointCount(word) == 1) return TypeText(word, word, script);
  if (Quoted(word)) {
    if (word.size() == 2) throw std::invalid_argument("empty quotes in key script");
    return TypeText(word, word.substr(1, word.size() - 2), script);
  }
  throw std::invalid_argument("unknown key in key script: " + std::string(word));
}
}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // Without a further blank find gives npos, which min cuts to the end of the text.
    const std::size_t end = std::min(QuotedEnd(text, i).value_or(text.find(' ', i)), text.size());
    ParseWord(text.substr(i, end - i), script);
    i = end;
  }
  return script;
}

void LoadKeyScript(const KeyScript& script, HeadlessBackend& backend) {
  for (std::size_t i = 0; i < script.keys.size(); ++i) {
    const std::vector<std::uint8_t>& key = script.keys[i];
    // Looked up first because a tap also has two codes and would otherwise go out as an extended
    // key without its pixel.
    if (const auto tap = script.taps.find(i); tap != script.taps.end()) {
      backend.ScriptTap(tap->second);
    } else if (key.size() == 2) {
      backend.ScriptExtended(key[1]);
    } else {
      backend.Script(key[0]);
    }
  }
}
