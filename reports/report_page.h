// One report as a table: one line per month and one column per value,
// under the header cells of its layout. A page covers two years; a file of
// more than 24 months has a second page with the two years after them.
#pragma once

#include <cstdint>
#include <string_view>

#include "reports/header_records.h"
#include "reports/report_file.h"
#include "reports/report_tables.h"

// What a page takes from the report selection: the directory prefix of
// "Headers.Rep" and the open report file.
struct ReportSource {
  std::string_view prefix;
  ReportFile& report;
};

// A page as shown: the report, its layout's header records and the page.
struct ReportView {
  std::uint8_t report = 0;
  LayoutHeader header{};
  int page = 1;
  bool firstDrawing = true;

  const ReportLayout& Layout() const { return ReportLayouts[static_cast<std::size_t>(LayoutOf(report))]; }
};

// Reads the header records afresh (a missing "Headers.Rep" ends the program
// through the fatal message box) and draws the whole screen of page 1.
void ShowFirstPage(ReportView& view, const ReportSource& source);

// Switches to the other page, when there is one, and repaints only the
// data columns and the month column.
void TurnPage(ReportView& view, ReportFile& report);

// Shows report k (0 .. 11) until Esc; PgDn and PgUp switch the pages. The
// screen is left as the page drew it.
void ReportPage(std::uint8_t k, const ReportSource& source);
