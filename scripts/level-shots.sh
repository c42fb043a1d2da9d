#!/bin/bash
# Headless screenshots of the levels in the middle of a fight, to compare builds by eye:
#   scripts/level-shots.sh [BINARY] [OUT_DIR] [FRAME]
# For each of levels 1 to 8 it starts BINARY (default build/silkstrike) on a fresh save that
# holds that level, lets the bot play FRAME frames (default 450) and keeps the last one as
# OUT_DIR/level_N.png (default /tmp/level-shots). The same seed and frame give the same moment.
set -euo pipefail
binary=${1:-build/silkstrike}
out=${2:-/tmp/level-shots}
frame=${3:-450}
mkdir -p "$out"
for level in 1 2 3 4 5 6 7 8; do
    data=$(mktemp -d)
    # The save holds only the level number, as the game stores it.
    python3 - "$data/prefs.db" "$level" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
           " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID")
db.execute("INSERT INTO entries VALUES ('Level', ?, NULL)", (int(sys.argv[2]),))
db.commit()
PY
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --bot --levels 1 \
        --frames "$frame" --data-dir "$data" --screenshot "$out/level_$level.png" >/dev/null 2>&1 ||
        echo "level $level: the run failed" >&2
    rm -rf "$data"
    echo "$out/level_$level.png"
done
