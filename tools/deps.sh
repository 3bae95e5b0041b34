#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (root or sudo).
set -euo pipefail
PKGS=(g++ clang cmake ninja-build pkg-config make
      libsdl1.2-dev libfftw3-dev zlib1g-dev libbz2-dev liblua5.1-0-dev lua-bitop-dev nlohmann-json3-dev libsodium-dev
      libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev xvfb xauth python3
      libx11-dev x11-apps netpbm xdotool)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
