/*
 * Builds a whole CSV file in memory as one string. CsvText turns the captions and then each row
 * into a reused list of finished strings, and AppendLine joins them. Encoding, decimal mark and
 * the formula apostrophe are thus settled before AppendField decides on quotes, so quoting judges
 * each field as it will stand in the file.
 */
#include "tools/data_tool/csv.h"

#include <algorithm>
#include <charconv>

#include "platform/cp866.h"
#include "tools/data_tool/real48_text.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// from_chars accepts a leading minus but no plus, so one plus is dropped first. The whole text
// must be used up: "+5" and "-5" are numbers, "-5a" is not.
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

std::string TextField(std::string_view cp866, const CsvFormat& format) {
  std::string field = format.encoding == TextEncoding::kUtf8 ? Cp866ToUtf8(cp866) : std::string(cp866);
  if (LooksLikeFormula(field)) field.insert(0, 1, '\'');
  return field;
}

// With a comma as both decimal mark and separator, 0.9 becomes 0,9 here and AppendField then puts
// it in quotes, so it stays one field.
std::string NumberField(const Number& number, const CsvFormat& format) {
  std::string text = Real48Text(number.value);
  std::replace(text.begin(), text.end(), '.', format.decimalMark);
  return text;
}

void AppendField(std::string& out, const std::string& field, const CsvFormat& format) {
  if (field.find_first_of(std::string{format.separator, '"', '\r', '\n'}) == std::string::npos) {
    out += field;
    return;
  }
  out += '"';
  // A quote inside a quoted field is doubled: a"b is written as "a""b".
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendLine(std::string& out, const std::vector<std::string>& fields, const CsvFormat& format) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += format.separator;
    AppendField(out, fields[i], format);
  }
  out += "\r\n";
}
}  // namespace

std::string CsvText(const Table& table, const CsvFormat& format) {
  std::string out(format.byteOrderMark && format.encoding == TextEncoding::kUtf8 ? kByteOrderMark : "");
  std::vector<std::string> fields;
  for (const std::string& caption : ColumnCaptions(table)) fields.push_back(TextField(caption, format));
  AppendLine(out, fields, format);
  for (const auto& row : table.rows) {
    fields.clear();
    for (const Cell& cell : row)
      fields.push_back(std::holds_alternative<Number>(cell) ? NumberField(std::get<Number>(cell), format)
                                                            : TextField(std::get<std::string>(cell), format));
    AppendLine(out, fields, format);
  }
  return out;
}
