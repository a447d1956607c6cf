#!/usr/bin/env bash
# Builds the game and its tools (no tests: only the packages the game
# needs are installed), writes the demo world into demo/ and starts the
# game there: the program reads everything from its current directory.
set -euo pipefail
source "$(dirname "$0")/setup-common.sh"

prepare_build game
DEMO_DIR="$PROJECT_ROOT/demo"
"$BUILD_DIR/makeworld" "$DEMO_DIR"
cd "$DEMO_DIR"
exec "$BUILD_DIR/macrogame" --play
