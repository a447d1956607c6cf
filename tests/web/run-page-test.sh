#!/usr/bin/env bash
# The web page's test: builds the page with Emscripten into WEB_DIR, writes
# the headless backend's frames there, and drives the page in Debian's
# headless Chromium (page_test.js). Exit code 77, with the reason, when
# Emscripten, Chromium or puppeteer-core is missing: tools/setup-web.sh
# installs them.
#
# run-page-test.sh WEB_DIR HEADLESS_FRAMES
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
WEB_DIR="$1"
HEADLESS_FRAMES="$2"
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
CHROMIUM="${CHROMIUM:-/usr/bin/chromium}"

skip() {
  echo "skipped: $1; tools/setup-web.sh installs it"
  exit 77
}
[[ -f "$TOOLCHAIN" ]] || skip "Emscripten is not installed (Debian package emscripten): the page cannot be built"
[[ -x "$CHROMIUM" ]] || skip "Chromium is not installed (Debian package chromium): the page is not tested"
command -v node >/dev/null || skip "Node.js is not installed (Debian package nodejs): the page is not tested"
command -v cmark-gfm >/dev/null || skip "cmark-gfm is not installed (Debian package cmark-gfm): the page's help cannot be built"
[[ -d "$HERE/node_modules/puppeteer-core" ]] || skip "puppeteer-core is not in tests/web/node_modules"

cmake -S "$ROOT" -B "$WEB_DIR" --toolchain "$TOOLCHAIN" -DMACROGAME_WERROR=ON >"$WEB_DIR.configure.log" 2>&1 ||
  { cat "$WEB_DIR.configure.log"; exit 1; }
cmake --build "$WEB_DIR" -j6
"$HEADLESS_FRAMES" "$WEB_DIR/frames"
CHROMIUM="$CHROMIUM" node "$HERE/page_test.js" "$WEB_DIR" "$WEB_DIR/frames"
