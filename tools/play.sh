#!/usr/bin/env bash
# Installs what is missing, builds the release build with its data, and starts the game.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANE_TESTS=OFF >/dev/null
cmake --build "$build"

exec "$build/stage/vortane"
