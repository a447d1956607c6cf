// The lines of "macrogame-data check": one per fault, in code page 866.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using Findings = std::vector<std::string>;

// "PRS1\Graphs.prz, record 3, monthCount: " and the text; where may be empty.
inline void AddFinding(Findings& out, std::string_view file, std::string_view where, const std::string& what) {
  std::string line(file);
  if (!where.empty()) line.append(", ").append(where);
  out.push_back(line.append(": ").append(what));
}
