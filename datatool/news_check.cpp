#include "datatool/news_check.h"

#include <string_view>

#include "datatool/world_files.h"
#include "platform/cp866.h"
#include "platform/files/files.h"

namespace {
// Play mode reads a player's file whole only up to a mebibyte (a history of
// 900 cycles) and plays no month of a player with a longer one.
constexpr std::size_t kMostNewsBytes = std::size_t{1} << 20;
// Lines named at most, so that a file of garbage gives a short report.
constexpr int kMostNamedLines = 5;

// The length of the UTF-8 sequence at `at`, 0 when it is not one (an
// overlong form, a surrogate or beyond U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  const unsigned second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// What is wrong with a line (without its line end); empty when nothing is.
std::string FaultOf(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t length = Utf8Length(line, at);
    if (length == 0) return "byte " + std::to_string(at + 1) + " is not UTF-8";
    if (length == 1 && (static_cast<unsigned char>(line[at]) < 0x20 || line[at] == 0x7F))
      return "control byte at " + std::to_string(at + 1);
    at += length;
  }
  if (line.starts_with("Цикл ") || line.starts_with("  ")) return "";
  return Utf8ToCp866("neither a cycle's heading (\"Цикл ...\") nor a month's news (indented)");
}
}  // namespace

void CheckNews(Findings& out, const std::string& playerPrefix) {
  const std::string name = playerPrefix + "News.txt";
  const WorldFile file = ReadWorldFile(name, 0, kMostNewsBytes);
  if (file.error == dos_error::kFileNotFound || file.error == dos_error::kPathNotFound) return;
  if (file.error != dos_error::kNone) {
    AddFinding(out, name, "", "cannot be read: DOS error " + std::to_string(file.error));
    return;
  }
  if (file.size > kMostNewsBytes) {
    AddFinding(out, name, "", std::to_string(file.size) + " bytes, more than the " + std::to_string(kMostNewsBytes) +
                                  " play mode reads: no month of the player is played; the first are checked");
  }
  std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  if (file.size > kMostNewsBytes) text = text.substr(0, text.rfind('\n') + 1);  // the lines read whole
  int named = 0;
  std::size_t number = 1;
  for (std::size_t start = 0; start < text.size() && named < kMostNamedLines; ++number) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string fault = FaultOf(line);
    if (fault.empty() && end == std::string_view::npos) fault = "cut short: no line end";
    if (!fault.empty()) {
      AddFinding(out, name, "line " + std::to_string(number), fault);
      ++named;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}
