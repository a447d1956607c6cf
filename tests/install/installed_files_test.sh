#!/usr/bin/env bash
# cmake --install into a scratch root: every file a desktop and a
# distribution look for is there, the desktop entry and the metainfo pass
# their validators, the manual pages format without warnings, the demo
# world is the world maker's, and the installed programs answer --version.
#   installed_files_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$(realpath "$1")"
source "$(dirname "$0")/common.sh"
require_tools desktop-file-validate appstreamcli help2man man
ROOT="$SCRATCH/root"
DESTDIR="$ROOT" cmake --install "$BUILD_DIR" --prefix /usr >"$SCRATCH/install.log"

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
EXPECTED=(
  usr/bin/macrogame usr/bin/macrogame-data usr/bin/macrogame-makeworld
  usr/share/macrogame/egavga.bgi usr/share/macrogame/TITLESCR usr/share/macrogame/Pl.dat
  usr/share/macrogame/PRS1/Faza.dat
  usr/share/man/man6/macrogame.6.gz usr/share/man/man1/macrogame-data.1.gz
  usr/share/man/man1/macrogame-makeworld.1.gz
  usr/share/applications/org.macrogame.macrogame.desktop
  usr/share/metainfo/org.macrogame.macrogame.metainfo.xml
  usr/share/doc/macrogame/copyright usr/share/doc/macrogame/changelog.gz
  usr/share/doc/macrogame/README.md usr/share/doc/macrogame/how-to-play.md
  usr/share/doc/macrogame/how-to-play.ru.md
)
for size in 16 24 32 48 64 128 256; do
  EXPECTED+=("usr/share/icons/hicolor/${size}x${size}/apps/macrogame.png")
done
for file in "${EXPECTED[@]}"; do
  [[ -f "$ROOT/$file" ]] || fail "not installed: $file"
done
for program in macrogame macrogame-data macrogame-makeworld; do
  [[ -x "$ROOT/usr/bin/$program" ]] || fail "not a program: usr/bin/$program"
done

desktop-file-validate "$ROOT/usr/share/applications/org.macrogame.macrogame.desktop" ||
  fail "desktop-file-validate"
grep -qx 'Exec=macrogame --play' "$ROOT/usr/share/applications/org.macrogame.macrogame.desktop" ||
  fail "the desktop entry does not start play mode"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.macrogame.macrogame.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q "<release version=\"$VERSION\"" "$ROOT/usr/share/metainfo/org.macrogame.macrogame.metainfo.xml" ||
  fail "the metainfo has no release $VERSION"

for page in man6/macrogame.6.gz man1/macrogame-data.1.gz man1/macrogame-makeworld.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$ROOT/usr/share/man/$page" 2>&1 >"$SCRATCH/page.txt")" ||
    fail "man cannot format $page"
  [[ -z "$warnings" ]] || fail "$page: $warnings"
  grep -q -- "--version" "$SCRATCH/page.txt" || fail "$page does not describe --version"
  ! grep -q PREFIX "$SCRATCH/page.txt" || fail "$page names a literal PREFIX"
done
MANWIDTH=80 man -l "$ROOT/usr/share/man/man6/macrogame.6.gz" >"$SCRATCH/game-page.txt" 2>/dev/null
for section in KEYS "HOW TO PLAY" FILES; do
  grep -qx "$section" "$SCRATCH/game-page.txt" || fail "macrogame(6) has no section $section"
done

for program in macrogame macrogame-data macrogame-makeworld; do
  answer="$("$ROOT/usr/bin/$program" --version)" || fail "$program --version failed"
  [[ "$answer" == "$program $VERSION"* ]] || fail "$program --version: $answer"
done

# Outside a world the front end says so and ends as it always did; then one
# line on the standard error tells how to play.
mkdir "$SCRATCH/no-world"
status=0
(cd "$SCRATCH/no-world" && "$ROOT/usr/bin/macrogame" >"$SCRATCH/no-world.out" 2>"$SCRATCH/no-world.err") || status=$?
((status == 0)) || fail "macrogame outside a world: exit code $status"
grep -q "EGAVGA.BGI" "$SCRATCH/no-world.out" || fail "macrogame outside a world: no word of the driver file"
[[ "$(cat "$SCRATCH/no-world.err")" == *"macrogame --play"* && "$(wc -l <"$SCRATCH/no-world.err")" == 1 ]] ||
  fail "macrogame outside a world: standard error is not the one line on play mode: $(cat "$SCRATCH/no-world.err")"
[[ -z "$(ls -A "$SCRATCH/no-world")" ]] || fail "macrogame outside a world wrote into it"

"$BUILD_DIR/makeworld" "$SCRATCH/fresh-world" >/dev/null
diff -r "$SCRATCH/fresh-world" "$ROOT/usr/share/macrogame" || fail "the installed demo world is not the world maker's"

((failures == 0)) || exit 1
echo "installed: ${#EXPECTED[@]} files checked, desktop entry and metainfo valid"
