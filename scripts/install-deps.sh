#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs (only those missing), with sudo when not
# root. Safe to run again. --clang adds the clang-16 and libc++ toolchain and GoogleTest's
# sources, which that build compiles itself.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk
  xvfb xauth
)
if [ "${1:-}" = "--clang" ]; then
  packages+=(clang-16 libc++-16-dev libc++abi-16-dev googletest)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
