#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in a window. Extra arguments go to the
# game (for example --headless --frames 120 --screenshot out.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default > /dev/null
# The skin icons are rendered by the game itself once it is built.
cmake --build --preset default --target silkstrike skin_icons
exec ./build/silkstrike "$@"
