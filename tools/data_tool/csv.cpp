#include "tools/data_tool/csv.h"

#include <charconv>

#include "platform/cp866.h"

std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

namespace {
bool IsNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// mend: a text such as a player's name "=HYPERLINK(...)" was a formula to
// a spreadsheet. A text that begins as a formula does, and is no number, is
// written after an apostrophe, which makes the cell a text.
bool LooksLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos && !IsNumber(text);
}

void AppendField(std::string& out, std::string_view cp866, TextEncoding encoding) {
  std::string field = encoding == TextEncoding::kUtf8 ? Cp866ToUtf8(cp866) : std::string(cp866);
  if (LooksLikeFormula(field)) field.insert(0, 1, '\'');
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendLine(std::string& out, const std::vector<std::string>& fields, TextEncoding encoding) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendField(out, fields[i], encoding);
  }
  out += "\r\n";
}
}  // namespace

std::string CsvText(const CsvTable& table, TextEncoding encoding) {
  std::string out;
  AppendLine(out, table.header, encoding);
  for (const auto& row : table.rows) AppendLine(out, row, encoding);
  return out;
}

