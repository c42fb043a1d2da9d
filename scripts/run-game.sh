#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in a window. Extra arguments go to the
# game (for example --headless --frames 120 --screenshot out.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default > /dev/null
cmake --build --preset default --target silkstrike
exec ./build/silkstrike "$@"
