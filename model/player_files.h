// The bytes of a player's files as the front end reads them, written from
// months of the model: the phase file "Faza.dat", one month's record of
// "Reports.prz" and of "Graphs.prz", a cycle record of "PlHis.prz", and a
// player's record of the registry "Pl.dat".
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/cycle_record.h"
#include "data/registry.h"
#include "model/economy_model.h"

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kReportRecordBytes = 6 * 93;
inline constexpr int kGraphRecordBytes = 6 * 25;

void AppendReals(Bytes& out, std::span<const double> values);

// The month as the phase file of month index monthIndex (from January 1993)
// of cycle cycleNumber (its 1-based record in the history) holds it.
Bytes PhaseFileBytes(const EconomyMonth& month, int monthIndex, int cycleNumber);

Bytes ReportRecordBytes(const EconomyMonth& month);
Bytes GraphRecordBytes(const EconomyMonth& month);

// Writes month k's four history values into a whole cycle record of
// kCycleRecordSize bytes and makes its month count k + 1.
void PutHistoryMonth(std::span<std::uint8_t, kCycleRecordSize> record, int k, const EconomyMonth& month);

// A cycle record of the months played, the slots after them 0.
Bytes CycleRecordBytes(std::span<const EconomyMonth> months);

// The 23 bytes of a player's registry record.
Bytes PlayerRecordBytes(const PlayerRecord& player);
