#!/usr/bin/env bash
# The game's command line as a player types it: --help and --version, a bad option (exit code 2),
# --windowed and --fullscreen over what the settings file says (for that run only), and a
# damaged settings file (the defaults, one line on standard error).
# Usage: bash command-line.sh BUILD_DIR SOURCE_DIR. It starts a virtual display of its own.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
game="$build/stage/vortane"
work=$(mktemp -d)

fail() {
    echo "command-line: $*" >&2
    exit 1
}
[ -x "$game" ] || fail "no executable at $game"
# Nothing here may read or write the player's own settings.
export XDG_CONFIG_HOME="$work/config"

out=$("$game" --help) || fail "--help ended with $?"
for option in --help --version --windowed --fullscreen --data --settings; do
    grep -q -- "$option" <<<"$out" || fail "--help does not name $option"
done
[ "$("$game" --version)" = "vortane $(sed -n 's/^project(Vortane VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" ] ||
    fail "--version says $("$game" --version)"
for bad in "--bogus" "--data" "--settings" "-x" "play"; do
    status=0
    "$game" $bad >/dev/null 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "'$bad' ended with $status, not 2"
    grep -q "^vortane: " "$work/err" || fail "'$bad' gave no message: $(cat "$work/err")"
done

source "$source_dir/tools/virtual-display.sh"
start_virtual_display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
game_pid=""
trap '[ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; rm -rf "$work"; kill $VORTANE_OPENBOX_PID $VORTANE_XVFB_PID 2>/dev/null || true' EXIT

# run_and_measure ARGS...: starts the game, waits for its window to settle, prints its size and
# ends the game (SIGTERM closes it as the window's close button would).
run_and_measure() {
    "$game" "$@" >/dev/null 2>"$work/err" &
    game_pid=$!
    local window="" size="" last="" _
    for _ in $(seq 1 300); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/err")"
        window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Vortane$' 2>/dev/null | head -1 || true)
        if [ -n "$window" ]; then
            size=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
            # The same size twice, a second apart: a full-screen window grows after it appears.
            [ -n "$size" ] && [ "$size" = "$last" ] && break
            last=$size
            sleep 1
        fi
        sleep 0.1
    done
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with $status after SIGTERM"
    echo "$size"
}
desktop=$(xdotool getdisplaygeometry | tr ' ' x)

settings="$work/settings.ini"
printf '# mine\nmusic_volume = 0.3\nfull_screen = no\n' >"$settings"
cp "$settings" "$work/before.ini"
[ "$(run_and_measure --settings "$settings")" = 800x600 ] || fail "the saved window was not kept"
[ "$(run_and_measure --settings "$settings" --fullscreen)" = "$desktop" ] || fail "--fullscreen did not fill the screen"
cmp -s "$settings" "$work/before.ini" || fail "--fullscreen changed the settings file"
[ "$(run_and_measure --windowed)" = 800x600 ] || fail "--windowed did not open a window"
# A data directory without data: the game still opens its window and plays on blank.
mkdir -p "$work/empty"
[ "$(run_and_measure --windowed --data "$work/empty")" = 800x600 ] || fail "--data stopped the game"
[ -z "$(grep -v 'no usable settings file' "$work/err")" ] || fail "unexpected errors: $(cat "$work/err")"

# A damaged file: the defaults (full screen) and one line on standard error.
head -c 3000 /dev/urandom >"$settings"
[ "$(run_and_measure --settings "$settings")" = "$desktop" ] || fail "a damaged file did not give the defaults"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a damaged file gave: $(cat "$work/err")"
echo "command-line: all checks passed"
