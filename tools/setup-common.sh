# Shared steps of the set-up scripts: the Debian packages, configuring and
# building. Sourced, not run.
#
# Environment:
#   MACROGAME_BUILD_DIR      build directory (default: build in the project root)
#   MACROGAME_CMAKE_OPTIONS  extra options for the first cmake call, such as
#                            -DMACROGAME_WERROR=ON

PROJECT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$(realpath -m "${MACROGAME_BUILD_DIR:-$PROJECT_ROOT/build}")"

# What the game and its tools need to build on Debian 12 (the data tool
# writes workbooks with libxlsxwriter; the window sets Xlib's error handler).
GAME_PACKAGES=(g++ cmake make pkg-config libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  console-setup-linux libxlsxwriter-dev)
# What the tests add: GoogleTest and Google Benchmark; the spreadsheet
# program and Python the data tool's tests read the workbooks and CSV files
# back with; the X server, window manager and X libraries of the end-to-end
# window test (evilwm's default font "variable" is a Helvetica of
# xfonts-75dpi once the X fonts of xfonts-base are installed); the manual
# pages' generator, the checks of the desktop entry and metainfo, and what
# builds and checks the Debian package.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev
  libreoffice-calc python3
  xvfb evilwm xfonts-75dpi libxtst-dev
  help2man desktop-file-utils appstream dpkg-dev file lintian)
BUILD_PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
# The second compiler of the continuous integration, with its sanitizer and
# fuzzer run-time libraries.
CLANG_PACKAGES=(clang libclang-rt-14-dev)

# The web page's build and its test in headless Chromium; npm (Debian's,
# unless a Node.js from elsewhere brought its own) installs puppeteer-core.
WEB_PACKAGES=(emscripten chromium cmark-gfm)
WEB_TEST_DIR="$PROJECT_ROOT/tests/web"

# Installs the missing packages as root; anyone else gets the command to run.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]]; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  local install="apt-get update && apt-get install -y ${missing[*]}"
  if ((EUID != 0)); then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  $install" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update && apt-get install -y "${missing[@]}"
}

# Configures DIR with the given cmake options unless it is already configured
# with exactly those; a change of options starts from a fresh cache so that
# no option of an earlier run lingers.
configure_build() {
  local dir="$1"
  shift
  local stamp="$dir/macrogame-cmake-options"
  if [[ -f "$dir/CMakeCache.txt" && -f "$stamp" && "$(cat "$stamp")" == "$*" ]]; then
    return 0
  fi
  rm -f "$dir/CMakeCache.txt"
  cmake -S "$PROJECT_ROOT" -B "$dir" "$@"
  printf '%s' "$*" >"$stamp"
}

# Emscripten, Chromium and puppeteer-core (into tests/web/node_modules, as
# tests/web/package-lock.json pins it) for the web page's test.
prepare_web_test() {
  ensure_packages "${WEB_PACKAGES[@]}"
  command -v npm >/dev/null || ensure_packages npm
  if [[ ! -d "$WEB_TEST_DIR/node_modules/puppeteer-core" ]]; then
    npm ci --prefix "$WEB_TEST_DIR" --no-audit --no-fund
  fi
}

build_project() {
  cmake --build "$1" -j"$(nproc)"
}

# Packages, configuration and build of BUILD_DIR: everything, or with the
# argument "game" only the game and its tools, without the test packages.
prepare_build() {
  local options packages=("${BUILD_PACKAGES[@]}")
  read -ra options <<<"${MACROGAME_CMAKE_OPTIONS:-}"
  if [[ "${1:-}" == game ]]; then
    packages=("${GAME_PACKAGES[@]}")
    options+=(-DMACROGAME_BUILD_TESTS=OFF)
  fi
  ensure_packages "${packages[@]}"
  configure_build "$BUILD_DIR" "${options[@]}"
  build_project "$BUILD_DIR"
}

# Runs the test suite of DIR, printing what fails, with its output, and
# ctest's summary; the tests that pass are not listed. The exit code is
# ctest's.
run_test_suite() {
  local status
  set +e
  ctest --test-dir "$1" --output-on-failure --no-tests=error |
    awk '!/^ +Start +[0-9]+: / && !/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { print; fflush() }'
  status=${PIPESTATUS[0]}
  set -e
  return "$status"
}
