#!/usr/bin/env bash
# Builds the project and runs the whole test suite; installs the Debian
# packages it needs first when run as root, and the web page's test's
# puppeteer-core. Prints what fails and the summary.
set -euo pipefail
source "$(dirname "$0")/setup-common.sh"

prepare_build
prepare_web_test
run_test_suite "$BUILD_DIR"
