// The way into the reports from the main menu: the decision history at
// once, or the list of the eleven national-accounts reports.
#pragma once

#include <cstdint>
#include <string_view>

namespace report_mode {
inline constexpr std::uint8_t kDecisions = 1;  // any other mode shows the list
}

// Opens prefix + playerDir + "Reports.prz" (missing: the fatal message box)
// and keeps it open while the pages run. "Headers.Rep" is read from the
// prefix alone. The screen is left as the last page or the list drew it.
void ReportSelection(std::string_view prefix, std::string_view playerDir, std::uint8_t mode);
