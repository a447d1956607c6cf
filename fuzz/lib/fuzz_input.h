// Cuts one fuzz input into what a target needs: single bytes for its
// choices, and parts (files, keys) separated by a marker.
#pragma once

#include <algorithm>
#include <string_view>

#include "fuzz/lib/fuzz_target.h"

// Between the parts of an input; the seeds use it, and the fuzzers' mutations
// keep or break it like any other bytes.
inline constexpr std::string_view kPartMarker = "--next--";

class FuzzInput {
 public:
  explicit FuzzInput(FuzzBytes bytes) : rest_(bytes) {}

  // The next byte; 0 when none is left.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t b = rest_.front();
    rest_ = rest_.subspan(1);
    return b;
  }

  // The bytes up to the next marker or the end; the marker is skipped.
  FuzzBytes Part() {
    const auto marker = std::search(rest_.begin(), rest_.end(), kPartMarker.begin(), kPartMarker.end());
    const auto length = static_cast<std::size_t>(marker - rest_.begin());
    const FuzzBytes part = rest_.first(length);
    rest_ = rest_.subspan(std::min(rest_.size(), length + kPartMarker.size()));
    return part;
  }

  FuzzBytes Rest() {
    const FuzzBytes all = rest_;
    rest_ = {};
    return all;
  }

 private:
  FuzzBytes rest_;
};
