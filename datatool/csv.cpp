#include "datatool/csv.h"

#include <algorithm>
#include <charconv>

#include "datatool/real48_text.h"
#include "platform/cp866.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// mend: a text such as a player's name "=HYPERLINK(...)" was a formula to
// a spreadsheet. A text that begins as a formula does, and is no number, is
// written after an apostrophe, which makes the cell a text. A spreadsheet
// skips a leading TAB or CR before it looks for the formula's sign.
bool LooksLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos && !IsNumber(text);
}

// The breaks and tabs a cell may hold; every other control byte stands for
// one of the font's pictures.
bool IsPictureCode(unsigned char b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F; }

// mend: NUL and the other control bytes of a text were written raw, and a
// spreadsheet drops a NUL or keeps a control code that shows as nothing.
// They are written as the game's screen shows them: in UTF-8 as the
// picture the font draws (01h the smiling face, 7Fh the house); in code
// page 866, where the pictures have no bytes of their own, as "?". NUL, which
// the font draws blank, is a space in both.
std::string PrintableText(std::string_view cp866, TextEncoding encoding) {
  std::string out;
  for (const char c : cp866) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) out += ' ';
    else if (encoding == TextEncoding::kCp866) out += IsPictureCode(b) ? '?' : c;
    else AppendUtf8(out, IsPictureCode(b) || b >= 0x20 ? kCp866ToUnicode[b] : b);
  }
  return out;
}

std::string TextField(std::string_view cp866, const CsvFormat& format) {
  std::string field = PrintableText(cp866, format.encoding);
  if (LooksLikeFormula(field)) field.insert(0, 1, '\'');
  return field;
}

std::string NumberField(const Number& number, const CsvFormat& format) {
  std::string text = Real48Text(number.value, number.scale);
  std::replace(text.begin(), text.end(), '.', format.decimalMark);
  return text;
}

void AppendField(std::string& out, const std::string& field, const CsvFormat& format) {
  if (field.find_first_of(std::string{format.separator, '"', '\r', '\n'}) == std::string::npos) {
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

void AppendLine(std::string& out, const std::vector<std::string>& fields, const CsvFormat& format) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += format.separator;
    AppendField(out, fields[i], format);
  }
  out += "\r\n";
}
}  // namespace

std::string CsvText(const Table& table, const CsvFormat& format, std::string_view caption) {
  std::string out(format.byteOrderMark && format.encoding == TextEncoding::kUtf8 ? kByteOrderMark : "");
  if (!caption.empty()) AppendLine(out, {TextField(caption, format)}, format);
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
