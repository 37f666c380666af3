#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Quiet and quick when everything is already there.
set -euo pipefail
PKGS=(g++ cmake ninja-build make pkg-config libgtest-dev libbenchmark-dev python3
  libsdl2-dev libepoxy-dev libstb-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0 xvfb xauth
  libbullet-dev librecast-dev libopenal-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei libssl-dev libcurl4-openssl-dev libtinygltf-dev
  nlohmann-json3-dev libglm-dev python3-numpy
  lld  # the linker (much faster than GNU ld for our many test binaries)
  clang libclang-rt-14-dev)  # clang and its sanitizer and libFuzzer runtimes: scripts/sanitize, scripts/fuzz
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
