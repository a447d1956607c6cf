#!/usr/bin/env bash
# Only platform/ may reach SDL, files, clocks, the environment or the
# process. This check lists every line of the other system rooms that
# does, as file:line, and fails when there is one. Comments are removed
# before matching, so prose about "the exit code" or "files" is no match.
# It also holds every room to its floor, the raster, the keys and the files
# of platform/ apart from each other and from the backends, and every room
# outside platform/ to the one header at the door of each platform room.
# Includes are matched as the compiler finds them: "x/../y.h", "./y.h",
# "../y.h" and <room/y.h> are the files they name.
set -euo pipefail
cd "$(dirname "$0")/.."

# The system's rooms, as the build lists them floor by floor.
mapfile -t SYSTEM_ROOMS < <(sed -n '/^set(SYSTEM_ROOMS/,/)/p' cmake/rooms.cmake |
  sed -E 's/set\(SYSTEM_ROOMS//; s/\)//' | tr -s ' \t' '\n' | grep .)
FOLDERS=()
for room in "${SYSTEM_ROOMS[@]}"; do [[ "$room" == platform* ]] || FOLDERS+=("$room"); done
# The installed programs beside the system: command-line programs of the
# host, which may use the C++ library's streams and files, and reach the
# platform's rooms through their doors.
PROGRAMS=(datatool world)
# What builds and tests the project may reach inside any room.
TESTING=(tests fuzz bench tools web)

# The platform's rooms: the raster, the keys and the files stand beside the
# backends and never include one; a room outside platform/ reaches each of
# them only through the one header at its door.
ROOMS='graphics|keys|files|backends'
DOORS='^platform/(graphics/graphics|keys/keyboard|files/files|backends/backends)\.h$'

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

# A folder of sources that none of the lists names would go unchecked.
unknown="$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sed -nE 's#^(platform/[^/]+)/.*#\1#p; s#^([^/]+)/.*#\1#p' |
  sort -u | grep -vxF -f <(printf '%s\n' "${SYSTEM_ROOMS[@]}" "${PROGRAMS[@]}" "${TESTING[@]}") || true)"
if [[ -n "$unknown" ]]; then
  echo "platform boundary: sources in a folder the check does not know (a room goes into cmake/rooms.cmake): $(tr '\n' ' ' <<<"$unknown")" >&2
  exit 1
fi

# The system's sources and the programs', tracked or new (ignored ones not).
mapfile -t SOURCES < <(git ls-files --cached --others --exclude-standard -- "${SYSTEM_ROOMS[@]}" "${PROGRAMS[@]}" |
  grep -E '\.(cpp|h)$' | sort -u)

# Each source with its comments blanked out, the line numbers and the
# string literals kept: a "/*" or "//" in a string starts no comment.
STRIPPED="$(mktemp -d)"
trap 'rm -rf "$STRIPPED"' EXIT
for source in "${SOURCES[@]}"; do
  [[ -f "$source" ]] || continue
  mkdir -p "$STRIPPED/$(dirname "$source")"
  awk '{
    out = ""; n = length($0); inString = 0
    for (i = 1; i <= n; i++) {
      c = substr($0, i, 1); two = substr($0, i, 2)
      if (inBlock) {
        if (two == "*/") { inBlock = 0; i++ }
        continue
      }
      if (inString) {
        out = out c
        if (c == "\\") { out = out substr($0, i + 1, 1); i++ }
        else if (c == quote) inString = 0
        continue
      }
      if (two == "//") break
      if (two == "/*") { inBlock = 1; out = out " "; i++; continue }
      # A quote opens a literal; an apostrophe after a digit or a letter
      # separates digits (1'"'"'000) and opens nothing.
      if (c == "\"" || (c == "'"'"'" && substr($0, i - 1, 1) !~ /[[:alnum:]_]/)) { inString = 1; quote = c }
      out = out c
    }
    print out
  }' "$source" >"$STRIPPED/$source"
done

# A path with its "." and ".." parts taken out, into NORMAL_PATH.
normal_path() {
  local part
  local -a parts kept=()
  IFS=/ read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    case "$part" in
      '' | .) ;;
      ..) if [[ ${#kept[@]} -gt 0 && "${kept[-1]}" != .. ]]; then unset 'kept[-1]'; else kept+=(..); fi ;;
      *) kept+=("$part") ;;
    esac
  done
  NORMAL_PATH="$(IFS=/; echo "${kept[*]}")"
}

# Every include of a file of the project as file:line:path, the path as
# the compiler finds it: a quoted name beside the including file first,
# then from the top of the tree, where <...> names are looked for too.
# Generated headers and the system's are not files of the tree.
INCLUDES="$STRIPPED/.includes"
(cd "$STRIPPED" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' -- platform "${FOLDERS[@]}" "${PROGRAMS[@]}" 2>/dev/null || true) |
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    number="${rest%%:*}"
    [[ "${rest#*:}" =~ include[[:space:]]*([<\"])([^\>\"]+)[\>\"] ]] || continue
    name="${BASH_REMATCH[2]}"
    if [[ "${BASH_REMATCH[1]}" == '"' && -f "${file%/*}/$name" ]]; then
      normal_path "${file%/*}/$name"
    elif [[ -f "$name" ]]; then
      normal_path "$name"
    else
      continue
    fi
    echo "$file:$number:$NORMAL_PATH"
  done >"$INCLUDES"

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

# Every include by a file that the first pattern names, of a file that
# the second names and the third does not, as file:line: the rule.
# Arguments: the including files, the included, those allowed, the rule.
includes() {
  awk -F: -v from="$1" -v of="$2" -v allowed="$3" -v rule="$4" \
    '$1 ~ from && $3 ~ of && $3 !~ allowed { print $1 ":" $2 ": " rule }' "$INCLUDES"
}

# A floor sees only its own room and the floors below it. From the machine
# up: platform/; the data files and the screens' parts (data/, ui/), side
# by side; the model (with the report tables it fills) and the screens of
# reports, charts and policy; play mode; the start; the shell; the
# installed programs above all.
# Arguments: the room, the rooms below it that it may include, and a
# further header it may include.
floor() {
  local room="$1" below="$2" more="${3:-}"
  local allowed="^$room/" rule="$room/ includes only its own headers"
  [[ -z "$below" ]] || { allowed="^($room|$below)/"; rule+=" and ${below//|/\/, }/"; }
  [[ -z "$more" ]] || { allowed+="|^${more//./\\.}\$"; rule+=" and $more"; }
  includes "^$room/" '.' "$allowed" "$rule"
}

# The raster, the keys and the files stand side by side below the
# backends: each includes its own headers and the top of platform/ only.
# Arguments: the room.
platform_room() {
  includes "^platform/$1/" "^platform/($ROOMS)/" "^platform/$1/" \
    "platform/$1/ includes no other room of platform/, and never a backend"
}

SYSTEM_BELOW_SHELL='platform|data|ui|model|reports|graphs|policy|play|start'
hits="$(
  report
  floor platform ''
  includes '^platform/[^/]+$' '^platform/backends/' '^$' 'the top of platform/ never includes a backend'
  platform_room graphics
  platform_room keys
  platform_room files
  floor data 'platform'
  floor ui 'platform'
  floor model 'platform|data' 'reports/report_tables.h'
  floor reports 'platform|data|ui'
  floor graphs 'platform|data|ui'
  floor policy 'platform|data|ui'
  floor play 'platform|data|ui|model'
  floor start 'platform|data|ui|graphs|play'
  floor shell "$SYSTEM_BELOW_SHELL"
  floor datatool "$SYSTEM_BELOW_SHELL|shell"
  floor world "$SYSTEM_BELOW_SHELL|shell"
  includes "^($(IFS='|'; echo "${FOLDERS[*]}|${PROGRAMS[*]}"))/" "^platform/($ROOMS)/" "$DOORS" \
    'outside platform/ a room of it is included only through the header at its door'
)"
if [[ -n "$hits" ]]; then
  echo "$hits"
  echo "platform boundary: $(wc -l <<<"$hits") line(s) reach the machine outside platform/, a floor above their own or a room past its door" >&2
  exit 1
fi
echo "platform boundary: ${#SOURCES[@]} source files are clean: outside platform/ and in its rooms"
