/*
 * Splits a CSV text into records in one pass: ReadCsvRecords has Reader take a field, then looks
 * at the byte where it stopped to choose between another field, the next record and a fault. The
 * first fault ends the reading and leaves the records so far, the last perhaps incomplete.
 */
#include "fuzz/lib/csv_records.h"

namespace {
struct Reader {
  std::string_view text;
  char separator;
  std::size_t at = 0;

  std::string Fault(std::string_view what) const { return std::string(what) + " at byte " + std::to_string(at); }

  // One field from `at`, which is left at the separator or line end after it.
  std::string Field(std::string& field) {
    // An empty field stops here at once, without moving.
    if (at >= text.size() || text[at] != '"') {
      while (at < text.size() && text[at] != separator && text[at] != '\r') {
        if (text[at] == '"' || text[at] == '\n') return Fault("a quote or a line feed in a field not quoted");
        field += text[at++];
      }
      return "";
    }
    for (++at; at < text.size(); ++at) {
      if (text[at] != '"') {
        field += text[at];
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        // A doubled quote stands for one: "a""b" in the file gives a"b. Separators and line ends
        // inside quotes are kept as text.
        field += text[++at];
      } else {
        ++at;
        if (at < text.size() && text[at] != separator && text[at] != '\r') return Fault("text after a closing quote");
        return "";
      }
    }
    return Fault("a quote left open");
  }
};
}  // namespace

CsvRead ReadCsvRecords(std::string_view text, char separator) {
  CsvRead read;
  Reader reader{text, separator};
  while (reader.at < text.size()) {
    std::vector<std::string>& record = read.records.emplace_back();
    for (;;) {
      if (read.fault = reader.Field(record.emplace_back()); !read.fault.empty()) return read;
      if (reader.at >= text.size()) {
        read.fault = reader.Fault("the last line without CR LF");
        return read;
      }
      // Field stops only at a separator, a CR or the text's end, so what is no separator here is a
      // CR. A separator just before the CR gives one more, empty field.
      if (text[reader.at++] == separator) continue;
      if (reader.at >= text.size() || text[reader.at] != '\n') {
        read.fault = reader.Fault("a CR without LF");
        return read;
      }
      ++reader.at;
      break;
    }
  }
  return read;
}
