#!/usr/bin/env bash
# The demo on the test command's display: the autopilot starts a game on the real SDL kit, a PNG
# of the presented frame is saved every two seconds of play, the summary is printed, and the
# screenshots make a contact sheet as play.sh makes one.
# Usage: bash demo.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

fail() {
    echo "demo: $*" >&2
    exit 1
}

# On a display of its own, so no window of another test takes the focus (the game waits without it).
source "$source_dir/tools/virtual-display.sh"
start_virtual_display
shots=$(mktemp -d)
trap 'rm -rf "$shots"; kill $VORTANE_OPENBOX_PID $VORTANE_XVFB_PID 2>/dev/null || true' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# As in the end-to-end test: the display libraries' own leftovers at exit are not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The stage's high-score record stays as it was, whatever the autopilot does.
record="$build/stage/highscore.dat"
[ -f "$record" ] && cp "$record" "$shots/record.saved"

summary="$shots/summary.txt"
status=0
"$build/stage/vortane-demo" --seconds 12 --every 2 --shots "$shots/frames" --seed 7 >"$summary" || status=$?
if [ -f "$shots/record.saved" ]; then cp "$shots/record.saved" "$record"; else rm -f "$record"; fi
rm -f "$record.lock" # it holds nothing; a save makes it again
cat "$summary"
[ "$status" -eq 0 ] || fail "the demo ended with exit code $status"

# A pass after a blocking fade catches up on the ticks it missed, so the run may end a little late.
grep -Eq 'played 1[2-3]\.[0-9] s of game time' "$summary" || fail "no twelve seconds of play in the summary"
grep -q 'games started 1, best wave [1-9]' "$summary" || fail "the autopilot did not start a game"
grep -q 'frames per second' "$summary" || fail "no frame rate in the summary"
count=$(find "$shots/frames" -name 'demo-*.png' | wc -l)
[ "$count" -eq 6 ] || fail "$count screenshots instead of 6"
for shot in "$shots"/frames/demo-*.png; do
    [ "$(identify -format '%wx%h' "$shot")" = "800x600" ] || fail "$shot is not 800 x 600"
done
# The menu first, the game later: the pictures differ.
first=$(identify -format '%#' "$shots/frames/demo-001.png")
last=$(identify -format '%#' "$shots/frames/demo-006.png")
[ "$first" != "$last" ] || fail "the first and the last screenshot are the same picture"
montage "$shots"/frames/demo-*.png -tile 4x -geometry 400x300+4+4 -background '#101018' "$shots/sheet.png"
[ "$(identify -format '%w' "$shots/sheet.png")" -gt 1600 ] || fail "the contact sheet is too small"
echo "demo: played, saved $count screenshots and made their contact sheet"
