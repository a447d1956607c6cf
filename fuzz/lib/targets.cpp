/*
 * Pairs each fuzz function with its name in one constant table, which callers get whole or search
 * by name.
 */
#include <array>

#include "fuzz/lib/fuzz_target.h"

namespace {
// The array's size is deduced, so a new target needs only its entry here.
constexpr std::array kTargets = {
    FuzzTarget{"reals", FuzzReals},
    FuzzTarget{"pictures", FuzzPictures},
    FuzzTarget{"registry", FuzzRegistry},
    FuzzTarget{"phase", FuzzPhase},
    FuzzTarget{"history", FuzzHistory},
    FuzzTarget{"reports", FuzzReports},
    FuzzTarget{"graphs", FuzzGraphs},
    FuzzTarget{"program", FuzzProgram},
    FuzzTarget{"steps", FuzzSteps},
    FuzzTarget{"journal", FuzzJournal},
    FuzzTarget{"zip", FuzzZip},
    FuzzTarget{"export", FuzzExport},
};
}  // namespace

// The span stays valid because the table has static storage.
std::span<const FuzzTarget> FuzzTargets() { return kTargets; }

const FuzzTarget& FuzzTargetNamed(std::string_view name) {
  // Names must match exactly, case included.
  for (const FuzzTarget& target : kTargets)
    if (target.name == name) return target;
  throw std::invalid_argument("no fuzz target named " + std::string(name));
}
