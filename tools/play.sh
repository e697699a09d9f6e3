#!/usr/bin/env bash
# Installs what is missing, builds the release build with its data, and starts the game. Where
# there is no display, the autopilot plays the game for a minute on a virtual one instead and
# leaves its screenshots and a contact sheet of them under the build directory.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANE_TESTS=OFF >/dev/null
cmake --build "$build"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/stage/vortane"
fi

echo "No display found: the autopilot plays a minute of the game on a virtual display instead."
shots="$build/demo/$(date +%Y%m%d-%H%M%S)"
source "$root/tools/virtual-display.sh"
start_virtual_display
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/stage/vortane-demo" --seconds 60 --every 5 --shots "$shots"
montage "$shots"/demo-*.png -tile 4x -geometry 400x300+4+4 -background '#101018' "$shots/contact-sheet.png"
echo "Screenshots and their contact sheet: $shots (contact-sheet.png)"
