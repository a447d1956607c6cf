// Tables as an xlsx workbook: one sheet per table, its head as the screen
// draws it (a caption over several columns or rows as one merged cell), one
// row per line, numbers as numbers in the screen's decimals, texts as text
// cells, and the charts of a sheet as native line charts.
#pragma once

#include <string>
#include <vector>

#include "tools/data_tool/export_tables.h"

enum class SheetCharts {
  kNone,
  kIndicators,  // a graph table: a chart per indicator, a pair as two series with legends
  kHistory,     // a history chart table: a chart per indicator, a series per cycle
};

struct Sheet {
  std::string name;  // code page 866, at most 31 characters
  Table table;
  SheetCharts charts = SheetCharts::kNone;
};

// The workbook's bytes, made in a private directory under scratchDir that
// is removed again; the reason of a failure, empty when made.
std::string WorkbookBytes(const std::vector<Sheet>& sheets, const std::string& scratchDir, std::string& bytes);
