#!/usr/bin/env bash
# The HUD panel's labels and numbers read over the game's own art: the contrast meter plays twenty
# shots over the four backgrounds and the fog's tints on the test command's display and fails when
# the worst is under 4.5:1.
# Usage: bash hud-contrast.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

# On a display of its own, so no window of another test takes the focus (the game waits without it).
source "$source_dir/tools/virtual-display.sh"
start_virtual_display
saved=$(mktemp -d)
trap 'rm -rf "$saved"; kill $VORTANE_OPENBOX_PID $VORTANE_XVFB_PID 2>/dev/null || true' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The stage's high-score record stays as it was, whatever the autopilot does.
record="$build/stage/highscore.dat"
[ -f "$record" ] && cp "$record" "$saved/record.saved"
status=0
"$build/stage/vortane-hud-contrast" --shots 20 || status=$?
if [ -f "$saved/record.saved" ]; then cp "$saved/record.saved" "$record"; else rm -f "$record"; fi
exit "$status"
