# Shared steps of the install and package tests. Sourced, not run.

# Exits as skipped (77) unless every named program is installed.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (tools/setup-common.sh lists its package)"
      exit 77
    fi
  done
}

# A scratch directory, removed when the test ends.
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

# Counts a failure and goes on, so that one run shows all of them.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
