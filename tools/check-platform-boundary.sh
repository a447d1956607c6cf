#!/usr/bin/env bash
# Only platform/ may reach SDL, files, clocks, the environment or the
# process. This check lists every line of the other system folders that
# does, as file:line, and fails when there is one. Comments are removed
# before matching, so prose about "the exit code" or "files" is no match.
# It also holds every room to its floor, the raster, the keys and the files
# of platform/ apart from each other and from the backends, and every room
# outside platform/ to the one header at the door of each platform room.
set -euo pipefail
cd "$(dirname "$0")/.."

FOLDERS=(shell ui data start policy reports graphs model play)
# The installed programs beside them: held to the doors of the platform.
OUTSIDE=(datatool world)

# The platform's rooms: the raster, the keys and the files stand beside the
# backends and never include one; a room outside platform/ reaches each of
# them only through the one header at its door.
ROOMS='graphics|keys|files|backends'
DOORS='"platform/(graphics/graphics|keys/keyboard|files/files|backends/backends)\.h"'

INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
# A call of a free function: not a member (x.f, p->f) and not qualified by
# a namespace other than the global one or std.
CALL='(^|[^[:alnum:]_.>:])(::|std::)?'

PATTERNS=()
REASONS=()
rule() {
  PATTERNS+=("$1")
  REASONS+=("$2")
}

rule "${INCLUDE}[<\"](SDL2/)?SDL[^>\"]*\\.h[>\"]" \
  'SDL is reached only through the platform backends'
rule "${INCLUDE}<(fstream|filesystem|iostream)>" \
  'files and the console go through platform/files/files.h and platform/console.h'
rule "${INCLUDE}<(unistd|fcntl|dirent)\\.h>|${INCLUDE}<sys/" \
  'operating-system calls belong to platform/'
rule "${INCLUDE}<(ctime|time\\.h|chrono)>" \
  'pauses and clocks go through the platform keyboard operations'
rule "${INCLUDE}<(thread|future|csignal|signal\\.h)>" \
  'the program has one thread and no signals'
rule "${CALL}(fopen|freopen|fread|fwrite|fclose|fseek|ftell|fgets|fputs|fprintf|printf|puts|putchar|getchar|perror|fflush|tmpfile|rename)[[:space:]]*\\(" \
  'C library files and console output belong to platform/'
rule '(^|[^[:alnum:]_.>:])(::)?remove[[:space:]]*\(' \
  'removing files belongs to platform/ (std::remove, the algorithm, is fine)'
rule '(^|[^[:alnum:]_])(FILE[[:space:]]*\*|std(in|out|err)([^[:alnum:]_]|$)|std::(cout|cerr|clog|cin)([^[:alnum:]_]|$))' \
  'standard streams belong to platform/console.h and platform/backend.h'
rule "${CALL}(open|read|write|close|lseek|unlink|mkdir|rmdir|opendir|readdir|closedir|stat|chdir|getcwd)[[:space:]]*\\(" \
  'operating-system file calls belong to platform/files/files.h'
rule "${CALL}(time|clock|clock_gettime|gettimeofday|localtime|gmtime|sleep|usleep|nanosleep)[[:space:]]*\\(|std::(chrono|this_thread)::" \
  'clocks and pauses belong to platform/'
rule "${CALL}(getenv|setenv|unsetenv|putenv|secure_getenv)[[:space:]]*\\(" \
  'the program has no configuration from the environment'
rule "${CALL}(exit|_exit|_Exit|quick_exit|abort|atexit|at_quick_exit|system|raise|signal)[[:space:]]*\\(" \
  'ending the process goes through platform/process.h'

# The system's sources in those folders, tracked or new (ignored ones not).
mapfile -t SOURCES < <(git ls-files --cached --others --exclude-standard -- "${FOLDERS[@]}" "${OUTSIDE[@]}" platform/graphics platform/keys platform/files |
  grep -E '\.(cpp|h)$' | sort -u)

# Each source with its comments blanked out, the line numbers kept.
STRIPPED="$(mktemp -d)"
trap 'rm -rf "$STRIPPED"' EXIT
for source in "${SOURCES[@]}"; do
  [[ -f "$source" ]] || continue
  mkdir -p "$STRIPPED/$(dirname "$source")"
  awk '{
    out = ""
    while ($0 != "") {
      if (inBlock) {
        end = index($0, "*/")
        if (end == 0) { $0 = ""; break }
        $0 = substr($0, end + 2); inBlock = 0
        continue
      }
      line = index($0, "//"); block = index($0, "/*")
      if (line == 0 && block == 0) { out = out $0; break }
      if (block == 0 || (line > 0 && line < block)) { out = out substr($0, 1, line - 1); break }
      out = out substr($0, 1, block - 1) " "; $0 = substr($0, block + 2); inBlock = 1
    }
    print out
  }' "$source" >"$STRIPPED/$source"
done

# Every hit as file:line: reason: text, the text shown from the original.
report() {
  local i hit file rest number
  for i in "${!PATTERNS[@]}"; do
    while IFS= read -r hit; do
      file="${hit%%:*}"
      rest="${hit#*:}"
      number="${rest%%:*}"
      echo "$file:$number: ${REASONS[$i]}: $(sed -n "${number}p" "$file" | sed -E 's/^[[:space:]]+//')"
    done < <(cd "$STRIPPED" && grep -rnE -- "${PATTERNS[$i]}" "${FOLDERS[@]}" 2>/dev/null || true)
  done | sort -t: -k1,1 -k2,2n
}

# Every include of a pattern in the folders that is not one they may have,
# as file:line: the rule.
# Arguments: the pattern, the includes allowed, the rule, the folders.
includes() {
  local pattern="$1" allowed="$2" rule="$3"
  shift 3
  (cd "$STRIPPED" && grep -rnE -- "$pattern" "$@" 2>/dev/null || true) |
    { grep -vE "$allowed" || true; } |
    while IFS= read -r hit; do echo "${hit%%:*}:$(cut -d: -f2 <<<"$hit"): $rule"; done
}

# A floor sees only its own room and the floors below it. From the machine
# up: platform/; the data files and the screens' parts (data/, ui/), side
# by side; the model (with the report tables it fills) and the screens of
# reports, charts and policy; play mode; the start; the shell above all.
# Arguments: the room, the rooms below it that it may include, and
# further includes it may have.
floor() {
  local room="$1" below="$2" more="${3:-}"
  local allowed="\"($room|$below)/[^\"]*\""
  [[ -z "$more" ]] || allowed+="|\"$more\""
  includes "${INCLUDE}\"" "$allowed" "$room/ includes only its own headers and ${below//|/\/, }/${more:+ and $more}" "$room"
}

# The raster, the keys and the files stand side by side below the
# backends: each includes its own headers and the top of platform/ only.
# Arguments: the room.
platform_room() {
  includes "${INCLUDE}\"platform/($ROOMS)/" "\"platform/$1/" \
    "platform/$1/ includes no other room of platform/, and never a backend" "platform/$1"
}

hits="$(
  report
  floor data 'platform'
  floor ui 'platform'
  floor model 'platform|data' 'reports/report_tables.h'
  floor reports 'platform|data|ui'
  floor graphs 'platform|data|ui'
  floor policy 'platform|data|ui'
  floor play 'platform|data|ui|model'
  floor start 'platform|data|ui|graphs|play'
  platform_room graphics
  platform_room keys
  platform_room files
  includes "${INCLUDE}\"platform/($ROOMS)/" "$DOORS" \
    'outside platform/ a room of it is included only through the header at its door' "${FOLDERS[@]}" "${OUTSIDE[@]}"
)"
if [[ -n "$hits" ]]; then
  echo "$hits"
  echo "platform boundary: $(wc -l <<<"$hits") line(s) reach the machine outside platform/, a floor above their own or a room past its door" >&2
  exit 1
fi
echo "platform boundary: ${#SOURCES[@]} source files are clean: outside platform/ and in its rooms"
