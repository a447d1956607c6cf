#!/usr/bin/env bash
# Installs what the web page's build and its test need: Debian's emscripten
# and chromium (as root; otherwise the apt-get line to run is printed), and
# puppeteer-core from npm into tests/web/node_modules. Then builds the page
# into build-web/ (the preset "web").
set -euo pipefail
source "$(dirname "$0")/setup-common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
prepare_web_test
cd "$PROJECT_ROOT"
cmake --preset web
cmake --build --preset web -j"$(nproc)"
echo "The page is in build-web/: serve it with  cd build-web && python3 -m http.server"
