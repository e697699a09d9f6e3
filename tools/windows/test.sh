#!/usr/bin/env bash
# The Windows build under Wine on a virtual display of its own: the runner replays the scripted
# game byte for byte as on Linux; the kit's Windows paths (the record beside the game or in
# %APPDATA%, the durable save, the icon and version); Ctrl+C ends the demo cleanly; the game
# starts to the menu, looks like the Linux one there and quits with 0; and a high score saved on
# Windows reads back on Linux. Usage: bash test.sh OUT_DIR SOURCE_DIR (run by tools/windows.sh --test)
set -euo pipefail
out=$(cd "$1" && pwd)
root=$(cd "$2" && pwd)
package="$out/Vortane"
linux="$out/linux/stage"
work="$out/test"
rm -rf "$work"
mkdir -p "$work"
log="$work/steps.log"
: >"$log"

say() { echo "windows test [${SECONDS}s]: $*" | tee -a "$log"; }
fail() {
    say "FAILED: $*"
    exit 1
}

export WINEPREFIX="$out/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl

pids=()
read_only_folder=""
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$read_only_folder" ] || chattr -i "$read_only_folder" 2>/dev/null || chmod -R u+w "$read_only_folder"
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

# --- a display of its own, with a window manager (full screen needs one) -------------------------
display_file="$work/.display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
[ -s "$display_file" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
wineboot -i >/dev/null 2>&1 || true
say "Wine $(wine --version) on $DISPLAY"

win_path() { winepath -w "$1" 2>/dev/null; }

# --- the runner: the same game, dump for dump -----------------------------------------------------
game="$work/game"
cp -r "$package" "$game"
cp "$out/build/stage/vortane-sim.exe" "$out/build/stage/vortane-demo.exe" "$game/"
wine "$game/vortane-sim.exe" --seed 2006 --script "$(win_path "$root/tests/replay/game.script")" \
    >"$work/replay.jsonl" 2>"$work/replay.stderr" || fail "the runner failed (see replay.stderr)"
cmp "$work/replay.jsonl" "$root/tests/replay/expected.jsonl" ||
    fail "the Windows replay differs from tests/replay/expected.jsonl (see $work/replay.jsonl)"
say "the runner's dumps are byte for byte the Linux replay's"

# --- the kit's Windows paths ---------------------------------------------------------------------
tests_exe="$out/build/tests/vortane_windows_tests.exe"
VORTANE_GAME_EXE="$(win_path "$package/vortane.exe")" wine "$tests_exe" >"$work/kit-tests.txt" 2>&1 ||
    { cat "$work/kit-tests.txt"; fail "the Windows kit tests"; }
say "kit tests: $(grep -E '^\[  PASSED  \]' "$work/kit-tests.txt"), $(grep -c '^\[  SKIPPED \] .*(' "$work/kit-tests.txt" || true) skipped"

# The same program from a folder it may not write to: the record goes to %APPDATA%. Root writes
# anywhere, so for root the folder is made immutable instead of read-only.
read_only_folder="$work/read-only"
mkdir -p "$read_only_folder"
cp "$tests_exe" "$read_only_folder/"
if [ "$(id -u)" -eq 0 ]; then
    chattr +i "$read_only_folder" || fail "cannot make $read_only_folder immutable"
else
    chmod a-w "$read_only_folder"
fi
VORTANE_GAME_FOLDER_READ_ONLY=1 wine "$read_only_folder/vortane_windows_tests.exe" --gtest_filter='RecordPath*' \
    >"$work/read-only-tests.txt" 2>&1 || { cat "$work/read-only-tests.txt"; fail "the record path from a read-only folder"; }
say "from a read-only folder the record goes to %APPDATA%"

# --- Ctrl+C: Wine turns SIGINT into the console's control event ---------------------------------
wine "$game/vortane-demo.exe" --seconds 120 >"$work/demo.stdout" 2>"$work/demo.stderr" &
demo=$!
pids+=($demo)
for _ in $(seq 1 300); do
    grep -q . "$work/demo.stdout" 2>/dev/null && break
    xdotool search --name '^Vortane' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 5
kill -0 "$demo" 2>/dev/null || fail "the demo ended by itself"
kill -INT "$demo"
status=0
wait "$demo" || status=$?
[ "$status" -eq 0 ] || fail "the demo ended with $status after Ctrl+C"
grep -q "played" "$work/demo.stdout" || fail "the demo did not reach its summary after Ctrl+C"
say "Ctrl+C ended the demo cleanly: $(head -1 "$work/demo.stdout")"

# --- the game: the menu, as on Linux, and Quit ------------------------------------------------------
# the window's picture scaled back to 800 x 600, in the game's own coordinates
scale=1 off_x=0 off_y=0 win_x=0 win_y=0
window_of() { xdotool search --onlyvisible --pid "$1" --name '^Vortane$' 2>/dev/null | head -1 || true; }
any_window() { xdotool search --onlyvisible --name '^Vortane$' 2>/dev/null | head -1 || true; }
read_geometry() {
    local info w h
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    win_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    w=$(awk '/Width:/ { print $2 }' <<<"$info")
    h=$(awk '/Height:/ { print $2 }' <<<"$info")
    scale=$(awk -v w="$w" -v h="$h" 'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; print s }')
    off_x=$(awk -v w="$w" -v s="$scale" 'BEGIN { printf "%d", (w - 800 * s) / 2 }')
    off_y=$(awk -v h="$h" -v s="$scale" 'BEGIN { printf "%d", (h - 600 * s) / 2 }')
    [ "$w" -ge 800 ]
}
shot() {
    import -window root "$work/$1.screen.png"
    convert "$work/$1.screen.png" -crop "$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 800 * s, 600 * s }')+$((win_x + off_x))+$((win_y + off_y))" \
        +repage -resize '800x600!' "$work/$1.png"
}
click_at() {
    xdotool mousemove "$(awk -v x="$1" -v s="$scale" -v o="$((win_x + off_x))" 'BEGIN { printf "%d", o + (x + 0.5) * s }')" \
        "$(awk -v y="$2" -v s="$scale" -v o="$((win_y + off_y))" 'BEGIN { printf "%d", o + (y + 0.5) * s }')"
    sleep 0.05
    xdotool mousedown 1
    sleep 0.4
    xdotool mouseup 1
}
# menu_shot NAME PID: waits for the window and its menu, parks the pointer, takes the picture.
menu_shot() {
    local window="" _
    for _ in $(seq 1 300); do
        window=$(window_of "$2")
        [ -n "$window" ] || window=$(any_window)
        [ -n "$window" ] && read_geometry "$window" && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window for $1"
    xdotool mousemove 1270 1010
    sleep 4 # the menu's fade-in
    shot "$1"
}
# difference A B W H X Y: root mean square difference of one box, 0..100
difference() {
    convert "$1" -crop "${3}x${4}+${5}+${6}" +repage "$work/.a.png"
    convert "$2" -crop "${3}x${4}+${5}+${6}" +repage "$work/.b.png"
    { compare -metric RMSE "$work/.a.png" "$work/.b.png" null: 2>&1 || true; } | awk -F'[()]' '{ printf "%d", $2 * 100 }'
}
# quit_with_click NAME PID: clicks Quit until the program ends; its exit code must be 0.
quit_with_click() {
    local _ status=0
    for _ in 1 2 3 4 5; do
        click_at 400 435
        for _ in $(seq 1 40); do
            kill -0 "$2" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    kill -0 "$2" 2>/dev/null && fail "$1 did not end after Quit"
    wait "$2" || status=$?
    [ "$status" -eq 0 ] || fail "$1 ended with exit code $status after Quit"
}

# The Linux menu first, as the reference, then the Windows one on the same display.
"$linux/vortane" >"$work/linux-game.out" 2>&1 &
linux_game=$!
pids+=($linux_game)
menu_shot linux-menu "$linux_game"
quit_with_click "the Linux game" "$linux_game"

wine "$game/vortane.exe" >"$work/windows-game.out" 2>&1 &
windows_game=$!
pids+=($windows_game)
menu_shot windows-menu "$windows_game"
# The title and the four buttons; the star field behind them drifts with time.
differences=()
for box in "560 150 120 40" "240 26 280 302" "240 26 280 342" "240 26 280 382" "240 26 280 422"; do
    # shellcheck disable=SC2086
    d=$(difference "$work/linux-menu.png" "$work/windows-menu.png" $box)
    [ "$d" -le 6 ] || fail "the Windows menu differs from the Linux one in the box $box by $d %"
    differences+=("$d")
done
say "vortane.exe shows the menu as the Linux game does (differences ${differences[*]} %, at most 6)"
quit_with_click "vortane.exe" "$windows_game"
say "a click on Quit ended vortane.exe with exit code 0"

# --- one record format on both platforms ---------------------------------------------------------
# A scripted game beats the high score and enters a name, on Windows and on Linux alike.
cat >"$work/high-score.script" <<'SCRIPT'
autopilot 3000
click 400 200
ticks 1500
type Wine Pilot
down Return
ticks 2
up Return
ticks 200
SCRIPT
for platform in windows linux; do
    mkdir -p "$work/$platform-record"
    cp -r "$package/data" "$package/violentphrases.txt" "$work/$platform-record/"
done
cp "$game/vortane-sim.exe" "$work/windows-record/"
wine "$work/windows-record/vortane-sim.exe" --seed 3 --script "$(win_path "$work/high-score.script")" >/dev/null
"$linux/vortane-sim" --data "$work/linux-record" --seed 3 --script "$work/high-score.script" >/dev/null
[ -s "$work/windows-record/highscore.dat" ] || fail "the Windows game saved no high score"
cmp "$work/windows-record/highscore.dat" "$work/linux-record/highscore.dat" ||
    fail "the Windows and Linux games saved different records"
# The Linux game reads the Windows record as it reads its own, and takes it as a real record.
read_back() { printf 'click 400 315\nticks 1\ndump\n' | "$linux/vortane-sim" --data "$1" | grep -o '"hiScore":.*"hiScoreName":"[^"]*"'; }
from_windows=$(read_back "$work/windows-record")
[ "$from_windows" = "$(read_back "$work/linux-record")" ] || fail "the Linux game read the Windows record as $from_windows"
grep -q '"hiScore":910,' <<<"$from_windows" || fail "the record read back is not the score the game made: $from_windows"
say "the high score saved on Windows reads back on Linux: $from_windows"
rm -f "$work/.a.png" "$work/.b.png" "$display_file"
say "all Windows tests passed"
