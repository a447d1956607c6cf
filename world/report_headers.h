// The demo world's "Headers.Rep": the captions over the columns of the ten
// report tables, in the record format and layout order the pages read
// (reports/header_records.h).
#pragma once

#include <cstdint>
#include <vector>

// The 96 records, layout 0 first, in the order the pages draw them.
std::vector<std::uint8_t> HeaderFile();
