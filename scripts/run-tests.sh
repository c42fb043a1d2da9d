#!/usr/bin/env bash
# Installs what is missing, builds everything (game, tests, benchmarks) and runs every test.
# --clang: the phone's toolchain instead (clang-16 and libc++, in build-clang/, no benchmarks).
# Other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
deps=()
if [ "${1:-}" = "--clang" ]; then
  preset=clang
  deps=(--clang)
  shift
fi
scripts/install-deps.sh "${deps[@]}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
