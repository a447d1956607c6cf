#!/usr/bin/env bash
# The platform-boundary check on a copy of the sources: clean it passes;
# with one include planted that reaches a backend or another room of
# platform/, a floor above its own or a room past its door, it fails,
# naming the file and the rule, whatever way the include spells the path
# and though a string before it holds what looks like a comment.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo 'skipped: the check lists the sources with git, and these are not a git work tree'; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
mkdir "$tree"
(cd "$source_dir" && git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' tools/check-platform-boundary.sh cmake/rooms.cmake |
  while IFS= read -r file; do [[ -f "$file" ]] && echo "$file"; done | tar -cf - -T -) | tar -xf - -C "$tree"
git -C "$tree" init -q
check="$tree/tools/check-platform-boundary.sh"

"$check" >/dev/null || { echo "FAIL: the clean copy does not pass the check"; exit 1; }

failures=0
# Arguments: the file planted in, the include planted, the rule's words.
plant() {
  cp "$tree/$1" "$work/kept"
  echo "$2" >>"$tree/$1"
  local out status=0
  out="$("$check" 2>&1)" || status=$?
  cp "$work/kept" "$tree/$1"
  if [[ $status -eq 0 ]] || ! grep -F "$1:" <<<"$out" | grep -qF "$3"; then
    echo "FAIL: $2 in $1 is not reported as: $3"
    echo "$out"
    failures=$((failures + 1))
  fi
}
plant platform/graphics/lines.cpp '#include "platform/backends/sdl_backend.h"' 'never a backend'
plant platform/keys/keyboard.cpp '#include "platform/backends/headless_backend.h"' 'never a backend'
plant platform/files/files.cpp '#include "platform/backends/web_world.h"' 'never a backend'
plant platform/keys/keyboard.cpp '#include "platform/files/files.h"' 'no other room of platform/'
plant ui/panels.cpp '#include "play/cycle_line.h"' 'ui/ includes only its own headers and platform/'
plant model/shocks.cpp '#include "ui/panels.h"' 'model/ includes only'
plant platform/graphics/lines.cpp '#include "../backends/sdl_backend.h"' 'never a backend'
plant platform/keys/keyboard.cpp '#include "shell/program.h"' 'platform/ includes only its own headers'
plant platform/console.cpp '#include "platform/backends/sdl_backend.h"' 'the top of platform/ never includes a backend'
plant ui/panels.cpp '#include <platform/files/file_syscalls.h>' 'only through the header at its door'
plant ui/panels.cpp '#include "ui/../play/cycle_line.h"' 'ui/ includes only'
plant shell/program.cpp '#include "world/world_data.h"' 'shell/ includes only'
plant ui/panels.cpp "$(printf '%s\n' 'const char* const kOpen = "/*";' '#include "play/cycle_line.h"')" 'ui/ includes only'
plant ui/panels.cpp '#include "platform/graphics/raster.h"' 'only through the header at its door'
plant ui/panels.cpp '#include "platform/files/file_syscalls.h"' 'only through the header at its door'
plant datatool/csv.cpp '#include "platform/backends/png_writer.h"' 'only through the header at its door'
[[ $failures -eq 0 ]] && echo "the check fails on every planted include"
exit $((failures > 0))
