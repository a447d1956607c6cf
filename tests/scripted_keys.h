// Keys for the headless backend's script, written as the screens read them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/keys/key_queue.h"

// One key as the keyboard delivers it.
struct Key {
  bool extended;
  std::uint8_t code;
  bool operator==(const Key&) const = default;
};
inline constexpr Key kUp = {true, scan::kUp}, kDown = {true, scan::kDown}, kLeft = {true, scan::kLeft},
                     kRight = {true, scan::kRight}, kIns = {true, scan::kInsert}, kDel = {true, scan::kDelete},
                     kEnter = {false, key::kEnter}, kEsc = {false, key::kEsc}, kSpace = {false, key::kSpace},
                     kBackspace = {false, key::kBackspace};

inline void ScriptKeys(HeadlessBackend& backend, const std::vector<Key>& keys) {
  for (const Key& k : keys) k.extended ? backend.ScriptExtended(k.code) : backend.Script(k.code);
}
