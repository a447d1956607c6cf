// The fuzz targets: one per reader of the data files, each a procedure that
// takes one input, runs the reader on it and checks what must hold. The
// libFuzzer entry and the regression tests of the suite both run them.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

using FuzzBytes = std::span<const std::uint8_t>;

// A property of the system that an input broke.
struct FuzzFailure : std::logic_error {
  using std::logic_error::logic_error;
};

inline void Require(bool holds, std::string_view what) {
  if (!holds) throw FuzzFailure(std::string(what));
}

struct FuzzTarget {
  std::string_view name;  // also the folder of its corpus: fuzz/corpus/<name>
  void (*run)(FuzzBytes input);
};

std::span<const FuzzTarget> FuzzTargets();
// The target of that name; throws std::invalid_argument when there is none.
const FuzzTarget& FuzzTargetNamed(std::string_view name);

void FuzzReals(FuzzBytes input);
void FuzzPictures(FuzzBytes input);
void FuzzRegistry(FuzzBytes input);
void FuzzPhase(FuzzBytes input);
void FuzzReports(FuzzBytes input);
void FuzzHistory(FuzzBytes input);
void FuzzGraphs(FuzzBytes input);
void FuzzProgram(FuzzBytes input);
void FuzzSteps(FuzzBytes input);
void FuzzJournal(FuzzBytes input);
void FuzzZip(FuzzBytes input);
void FuzzExport(FuzzBytes input);
