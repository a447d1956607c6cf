#!/usr/bin/env bash
# The Debian package: built by CPack, lintian reports no error, and
# unpacked into a scratch root (nothing is installed on this machine) the
# program answers --version, starts without a display on the unpacked
# demo world, which it leaves as it was, and in play mode makes a new
# user's world from it.
#   package_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$(realpath "$1")"
source "$(dirname "$0")/common.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps lintian file
(cd "$BUILD_DIR" && cpack -G DEB -B "$SCRATCH/package" >"$SCRATCH/cpack.log") || {
  cat "$SCRATCH/cpack.log"
  exit 1
}
DEB="$(ls "$SCRATCH"/package/*.deb)"
echo "built $(basename "$DEB")"

dpkg-deb -f "$DEB" Depends | grep -q libsdl2 || fail "the dependencies name no SDL library: $(dpkg-deb -f "$DEB" Depends)"
# Root may run lintian only when told it is meant.
lintian --allow-root --tag-display-limit 0 "$DEB" >"$SCRATCH/lintian.log" 2>&1 || true
if grep -q '^E: ' "$SCRATCH/lintian.log"; then
  fail "lintian reports errors:"
  grep '^E: ' "$SCRATCH/lintian.log"
fi

ROOT="$SCRATCH/root"
dpkg-deb -x "$DEB" "$ROOT"
"$ROOT/usr/bin/macrogame" --version || fail "the unpacked program does not answer --version"

# Without a display SDL's dummy driver stands in for the window: the
# program shows the title screen and waits for a key that never comes.
# Still running after five seconds, with nothing said, it has started.
cp -r "$ROOT/usr/share/macrogame" "$SCRATCH/world-before"
set +e
SDL_VIDEODRIVER=dummy timeout 5 "$ROOT/usr/bin/macrogame" --world "$ROOT/usr/share/macrogame" \
  >"$SCRATCH/out.log" 2>"$SCRATCH/err.log"
status=$?
set -e
((status == 124)) || fail "the unpacked program ended with exit code $status: $(cat "$SCRATCH/err.log")"
[[ ! -s "$SCRATCH/err.log" ]] || fail "the unpacked program complained: $(cat "$SCRATCH/err.log")"
diff -r "$SCRATCH/world-before" "$ROOT/usr/share/macrogame" || fail "the demo world changed"

# Play mode started from the desktop menu by a new user: no world in the
# current directory, none in the XDG data directory yet.
mkdir "$SCRATCH/elsewhere"
set +e
(cd "$SCRATCH/elsewhere" && HOME="$SCRATCH/home" XDG_DATA_HOME="$SCRATCH/data" SDL_VIDEODRIVER=dummy \
  timeout 5 "$ROOT/usr/bin/macrogame" --play >"$SCRATCH/out.log" 2>"$SCRATCH/err.log")
status=$?
set -e
((status == 124)) || fail "play mode ended with exit code $status: $(cat "$SCRATCH/err.log")"
grep -qxF "macrogame: made your world in $SCRATCH/data/macrogame from the demo world $ROOT/usr/share/macrogame" \
  "$SCRATCH/out.log" || fail "play mode did not say it made the user's world: $(cat "$SCRATCH/out.log")"
[[ -f "$SCRATCH/data/macrogame/egavga.bgi" && -f "$SCRATCH/data/macrogame/PRS1/Faza.dat" ]] ||
  fail "play mode made no user's world"

((failures == 0)) || exit 1
echo "lintian: no error; unpacked, started, and made a new user's world in play mode"
