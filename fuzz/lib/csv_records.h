// A CSV file (RFC 4180) read back into its records and fields, strictly, so
// that a field that was not quoted as it needed shows: every line ends in
// CR LF, a quote opens only a field and is closed, and after it comes the
// separator or the line's end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using CsvRecords = std::vector<std::vector<std::string>>;

struct CsvRead {
  CsvRecords records;
  std::string fault;  // what is not RFC 4180 and where; empty when all is
};

CsvRead ReadCsvRecords(std::string_view text, char separator);
