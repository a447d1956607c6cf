// Tables as an xlsx workbook: one sheet per table, a line naming whose it
// is above its head, the head as the screen draws it (a caption over
// several columns or rows as one merged cell, its rows tall enough for the
// captions wrapped), one row per line, numbers as numbers in the screen's
// decimals, texts as text cells, and the charts of a sheet as native
// charts below the table. Every sheet prints on A4 landscape at the scale
// that fits its width, each chart whole on a page.
#pragma once

#include <string>
#include <vector>

#include "datatool/export_tables.h"

enum class SheetCharts {
  kNone,
  kIndicators,  // a graph table: a chart per indicator, a pair as two series with legends
  kHistory,     // a history chart table: a chart per indicator, a series per cycle
  kRatings,     // a class table: a bar chart of each row's final and mean rating
};

struct Sheet {
  std::string name;  // code page 866, at most 31 characters
  Table table;
  SheetCharts charts = SheetCharts::kNone;
  std::string caption;  // code page 866: the sheet's first row, above the table; none when empty
};

struct Workbook {
  std::string title;   // code page 866: the workbook's properties, whose results it holds
  std::string author;  // code page 866: the player's name, or empty
  std::vector<Sheet> sheets;
};

// The workbook's bytes, made in a private directory under scratchDir that
// is removed again; the reason of a failure, empty when made.
std::string WorkbookBytes(const Workbook& book, const std::string& scratchDir, std::string& bytes);

// A name for a sheet that Excel takes (at most 31 characters, none of
// []:*?/\) and that no name of taken has, in any letter case: name cut to
// fit, then " (2)", " (3)" ... added. Code page 866; added to taken.
std::string UniqueSheetName(const std::string& name, std::vector<std::string>& taken);
