#!/usr/bin/env bash
# Writes the seed corpora fuzz/corpus/<target>/ from the files of the demo
# world: makeworld BUILD_DIR/makeworld must exist (default build/).
# The inputs' layouts are described at each target in fuzz/lib/.
set -euo pipefail
cd "$(dirname "$0")/.."
MAKEWORLD="${1:-build}/makeworld"
WORLD="$(mktemp -d)"
trap 'rm -rf "$WORLD"' EXIT
"$MAKEWORLD" "$WORLD" >/dev/null

MARK='--next--'  # between the parts of an input
seed() {  # seed TARGET NAME: standard input becomes the seed
  mkdir -p "fuzz/corpus/$1"
  cat >"fuzz/corpus/$1/$2"
}

# reals: six bytes of a real, width, decimals and capacity, a typed text.
head -c 6 "$WORLD/PRS1/Faza.dat" | { cat; printf '\x05\x02\x08 12.50'; } | seed reals rate
tail -c +631 "$WORLD/PRS1/Faza.dat" | head -c 6 | { cat; printf '\x08\x03\x08-0.5'; } | seed reals amount
tail -c +1087 "$WORLD/PRS2/Faza.dat" | head -c 6 | { cat; printf '\x03\x00\x035.'; } | seed reals rating

# pictures: a choice byte (heap for all five chunks, or for two), then the
# picture; or bit 7, a position and an image block.
{ printf '\x06'; cat "$WORLD/TITLESCR"; } | seed pictures title
{ printf '\x02'; cat "$WORLD/MainPic"; } | seed pictures main-by-rows
{ printf '\x80\xd3\x01\x2b\x00'; cat "$WORLD/MainPic1"; } | seed pictures sprite

# reports: a choice byte (1: the decision history, 0: the list), the two
# files, then keys (bytes below 32 pick keys: 0 Enter, 1 Esc, 5 Down,
# 8 PgUp, 9 PgDn). The list's seed opens every report and turns its pages.
{ printf '\x01'; cat "$WORLD/Headers.Rep"; printf '%s' "$MARK"; cat "$WORLD/PRS3/Reports.prz"
  printf '%s\x09\x08\x01' "$MARK"; } | seed reports decisions
{ printf '\x00'; cat "$WORLD/Headers.Rep"; printf '%s' "$MARK"; cat "$WORLD/PRS1/Reports.prz"; printf '%s' "$MARK"
  for _ in {1..11}; do printf '\x00\x09\x08\x01\x05'; done; printf '\x01'; } | seed reports every-page

# program: the keys (as for the reports; 4 Up, 6 Left), then damaged files,
# each a selector byte (a demo-world file in name order: 11 is
# PRS1/Faza.dat) and its bytes.
TOUR='\x00\x05\x05\x00\x04\x00\x01\x04\x00\x00\x09\x01\x01\x06\x00\x01\x05\x00\x01\x05\x00'
printf "$TOUR" | seed program saved-game-tour
printf '\x00\x05\x00\x01\x01\x01\x00' | seed program history-then-quit
printf '\x05\x05\x00\x00\x00' | seed program new-player
# The graph screen from main-menu item 6: two indicators marked, F9 (22).
printf '\x00\x05\x05\x00\x06\x00\x00\x05\x00\x16\x00\x01\x07\x07\x00' | seed program graphs-tour
{ printf "$TOUR%s\x0b" "$MARK"; head -c 1000 "$WORLD/PRS1/Faza.dat"; } | seed program short-phase
# Other things where files belong (selector: kind in the top three bits,
# 23 is Pl.dat, 2 MainPic1): a named pipe, a link out of the world, a
# directory.
printf "$TOUR%s\x57" "$MARK" | seed program pipe-registry
printf "$TOUR%s\x77" "$MARK" | seed program link-registry
printf "$TOUR%s\x2b" "$MARK" | seed program directory-phase
printf "$TOUR%s\x42" "$MARK" | seed program pipe-sprite

# steps: the step (0 a month's end, 1 a resignation, 2 a new cycle), then
# a player's phase, reports, graphs, history and state files, then the
# edited instruments as a phase block (none: as the phase file has them).
player() {  # player DIR: the demo player's four files and no state file
  cat "$WORLD/$1/Faza.dat"; printf '%s' "$MARK"; cat "$WORLD/$1/Reports.prz"; printf '%s' "$MARK"
  cat "$WORLD/$1/Graphs.prz"; printf '%s' "$MARK"; cat "$WORLD/$1/PlHis.prz"; printf '%s%s' "$MARK" "$MARK"
}
{ printf '\x00'; player PRS1; } | seed steps month-end
{ printf '\x01'; player PRS3; } | seed steps resignation
{ printf '\x02'; player PRS2; } | seed steps new-cycle
printf '\x02%s%s%s%s%s' "$MARK" "$MARK" "$MARK" "$MARK" "$MARK" | seed steps new-player

# journal: a choice byte (0 the journal as it is, 1 its hash made right, 2
# also each whole file's size and checksum those of its temporary file),
# the journal, then entries of the world: a name's number (0 Pl.dat,
# 1 Headers.Rep, 2 PRS1, 3 PRS1/Faza.dat, 4 PRS1/Reports.prz, 6 and 8 their
# temporary files, 12 PRS9, 13 PRS9/victim.txt, 14 the journal, 16 and 17 a
# new directory's temporary name and a file in it, 18 REMOVED), a kind (0 a
# file, 1 a directory, 2 a named pipe, 3 a link out of the world, 4 a link
# to a directory beside it) and a file's bytes.
le() {  # le VALUE BYTES: little-endian
  local i; for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $(( ($1 >> (8 * i)) & 255 )))"; done
}
entry() {  # entry PATH SIZE IN-PLACE OFFSET TAIL, checksum 0
  le ${#1} 2; printf '%s' "$1"; le "$2" 8; le 0 8; le "$3" 1; le "$4" 8; le ${#5} 4; printf '%s' "$5"
}
opening() {  # opening CHOICE COUNT: the choice byte and the journal's first bytes
  printf "\\x$1"; printf 'MGJ1'; le "$2" 4
}
sealing() {  # the hash, left to the choice
  le 0 8; printf '%s' "$MARK"
}
thing() {  # thing NUMBER KIND BYTES
  printf "\\x$(printf %02x "$1")\\x$(printf %02x "$2")%s%s" "${3-}" "$MARK"
}
month() {  # a month's end: the registry, the phase and the reports
  opening "$1" 3; entry PRS1/Faza.dat 0 0 0 ''; entry PRS1/Reports.prz 8 1 4 TAIL; entry Pl.dat 0 0 0 ''; sealing
  thing 0 0 'old registry'; thing 8 0 'new registry'; thing 2 1; thing 3 0 june; thing 6 0 july; thing 4 0 1234
}
month 02 | seed journal pending-month
month 00 | seed journal damaged-after-commit
{ printf '\x00%s' "$MARK"; thing 8 0 'new registry'; thing 3 0 june; thing 6 0 july; } | seed journal no-journal
{ opening 01 4294967295; sealing; thing 0 0 registry; } | seed journal count-ffffffff
{ opening 01 1; entry Pl.dat 0 1 -1 x; sealing; thing 0 0 registry; } | seed journal offset-wraps
{ opening 01 1; entry Headers.Rep $((1 << 40)) 1 $(((1 << 40) - 1)) x; sealing; thing 1 0 headers; } | seed journal huge-size
{ opening 01 1; entry 'PRS1\..\x' 1 1 0 x; sealing; thing 2 1; } | seed journal dos-separators
{ opening 02 2; entry PRS9/kept 5 1 0 wrote; entry PRS9/victim.txt 0 0 0 ''; sealing; thing 12 4; } | seed journal link-outside
{ opening 02 1; entry PRS1/Faza.dat 0 0 0 ''; sealing; thing 3 0 june; thing 6 2; } | seed journal pipe-at-temporary
{ printf '\x00%s' "$MARK"; thing 14 1; thing 6 0 july; } | seed journal directory-journal
# A removal (PRS1 moved into REMOVED, kind 3) and a new player's directory
# (PRS2 made from its temporary name, kind 2, its phase file in it).
{ opening 02 4; entry PRS1 0 3 0 REMOVED/PRS1.1; entry PRS2 0 2 0 ''; entry PRS2/Faza.dat 0 0 0 ''; entry Pl.dat 0 0 0 ''
  sealing; thing 2 1; thing 3 0 june; thing 18 1; thing 17 0 july; thing 8 0 'new registry'; } | seed journal removal-and-new-player

# graphs: the number of charts less one, four indicator numbers, the file.
# One chart of each kind of layout, a pair among them.
{ printf '\x00\x01\x00\x00\x00'; cat "$WORLD/PRS1/Graphs.prz"; } | seed graphs one
{ printf '\x01\x02\x05\x00\x00'; cat "$WORLD/PRS3/Graphs.prz"; } | seed graphs two-with-pair
{ printf '\x02\x03\x04\x15\x00'; cat "$WORLD/PRS1/Graphs.prz"; } | seed graphs three
{ printf '\x03\x06\x08\x0a\x16'; cat "$WORLD/PRS2/Graphs.prz"; } | seed graphs four

# history: the file alone (the screen is left with Esc).
seed history three-cycles <"$WORLD/PRS1/PlHis.prz"

seed registry players <"$WORLD/Pl.dat"
seed phase first <"$WORLD/PRS1/Faza.dat"
seed phase second <"$WORLD/PRS2/Faza.dat"

# zip: a world handed in, as the page saves it (stored, UTF-8 names, the
# folders as entries) and as a file manager zips its folder (deflated).
zip_world() {  # zip_world METHOD TOP: the registry and a player's history
  python3 - "$WORLD" "$1" "$2" <<'PY'
import io, sys, zipfile
world, method, top = sys.argv[1], int(sys.argv[2]), sys.argv[3]
out = io.BytesIO()
with zipfile.ZipFile(out, 'w', method) as z:
    if not top:
        z.writestr(zipfile.ZipInfo('PRS3/'), b'')
    for name in ('Pl.dat', 'PRS3/PlHis.prz'):
        entry = zipfile.ZipInfo(top + name, date_time=(1993, 1, 1, 0, 0, 0))
        entry.compress_type = method
        z.writestr(entry, open(f'{world}/{name}', 'rb').read())
sys.stdout.buffer.write(out.getvalue())
PY
}
zip_world 0 '' | seed zip page-stored
zip_world 8 'world/' | seed zip folder-deflated

# export: an option byte (bit 0 workbooks, bits 1-2 the separator, 3 the
# decimal comma, 4 code page 866, 5 Excel's byte-order mark), a player byte
# (below 16 that directory alone), then damaged files as for the program
# (the world has kept cycles Reports-01.prz and Graphs-01.prz in PRS1 and
# PRS2; selector 27 is Pl.dat, 13 PRS1/Graphs.prz).
printf '\x00\xff' | seed export csv
printf '\x01\xff' | seed export workbooks
printf '\x3a\x02' | seed export semicolons-decimal-comma-one-player
printf '\x14\xff' | seed export tabs-in-cp866
# Names that need quotes ("a,b" and a quote), an empty name and the
# longest, and a graph file cut inside a month.
name() {  # name TEXT DIRCODE MONTH: one registry record
  printf '%b' "\\x$(printf '%02x' "${#1}")$1"; head -c $((20 - ${#1})) /dev/zero; printf '%b' "\\x$2\\x$3"
}
{ printf '\x00\xff\x1b'; name 'a,b' 11 05; name '"q" ;x' 12 00; name '' 03 00; name 'ABCDEFGHIJKLMNOPQRST' 00 00
  printf '%s\x0d' "$MARK"; head -c 5000 "$WORLD/PRS1/Graphs.prz"; } | seed export hostile-names-short-graphs
