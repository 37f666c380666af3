#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# Always the whole game: a developer's partial BH_ONLY setting must not linger here.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBH_ONLY= >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -DBH_ONLY= >/dev/null
fi
cmake --build "$BUILD_DIR" "$@"
