// Tables written as CSV files (RFC 4180): one header line, fields split by
// commas, lines ended by CR LF, a field quoted when it holds a comma, a
// quote or a line break. Texts are held in code page 866, as the game holds
// them, and turned into the file's encoding only when written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding { kUtf8, kCp866 };

struct CsvTable {
  std::string fileName;  // ASCII, safe on any file system
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// The shortest decimal text that reads back to the same double, with "."
// as the decimal point: 0.1 is "0.1", 1e38 is "1e+38".
std::string NumberText(double value);

// The whole file: the header line, then every row.
std::string CsvText(const CsvTable& table, TextEncoding encoding);

