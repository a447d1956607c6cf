#include "tools/data_tool/csv.h"

#include <charconv>

#include "platform/cp866.h"

std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

namespace {
void AppendField(std::string& out, std::string_view cp866, TextEncoding encoding) {
  const std::string field = encoding == TextEncoding::kUtf8 ? Cp866ToUtf8(cp866) : std::string(cp866);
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

