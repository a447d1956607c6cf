// Tables written as CSV files (RFC 4180): the column captions on one line,
// then one line per row, lines ended by CR LF, a field quoted when it holds
// the separator, a quote or a line break. Texts are held in code page 866,
// as the game holds them, and turned into the file's encoding only when
// written; numbers are the shortest decimals of their six-byte reals.
#pragma once

#include <string>
#include <string_view>

#include "datatool/export_tables.h"

enum class TextEncoding { kUtf8, kCp866 };

struct CsvFormat {
  TextEncoding encoding = TextEncoding::kUtf8;
  bool byteOrderMark = false;  // UTF-8 only: what Excel needs to see UTF-8
  char separator = ',';
  char decimalMark = '.';
};

// The whole file; a caption (code page 866) not empty is its first line,
// one field above the column captions, naming whose the table is.
std::string CsvText(const Table& table, const CsvFormat& format, std::string_view caption = {});
