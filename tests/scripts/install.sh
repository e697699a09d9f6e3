#!/usr/bin/env bash
# Installs the game into a temporary prefix (with DESTDIR, as a packager does), checks what a
# desktop expects there, and starts the installed copy on the display and quits it again.
# Usage: bash install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

fail() {
    echo "install: $*" >&2
    exit 1
}

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT
prefix=/opt/vortane-test
DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$destdir$prefix"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$build/CMakeCache.txt")
game_dir="$root/$libdir/vortane"

# The executable and its data side by side, and a relative command on the PATH.
[ -x "$game_dir/vortane" ] || fail "no executable in $game_dir"
command="$root/$bindir/vortane"
[ -L "$command" ] || fail "$command is not a symlink"
case "$(readlink "$command")" in /*) fail "$command points to an absolute path" ;; esac
[ "$(readlink -f "$command")" = "$(readlink -f "$game_dir/vortane")" ] ||
    fail "$command does not reach the game"
if [ -d "$build/stage/data" ]; then
    (cd "$build/stage" && find data -type f) | while read -r file; do
        [ -f "$game_dir/$file" ] || fail "$file of the build is not installed"
    done
fi

# Desktop entry, AppStream entry, icons and manual page.
desktop=$(find "$root/share/applications" -name '*.desktop')
[ -n "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -q '^Categories=.*Game;.*ArcadeGame;' "$desktop" || fail "desktop entry lacks Game;ArcadeGame;"
grep -q '^Exec=vortane$' "$desktop" || fail "desktop entry does not run the vortane command"
metainfo=$(find "$root/share/metainfo" -name '*.metainfo.xml')
[ -n "$metainfo" ] || fail "no metainfo file"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo does not validate"
[ "$(basename "$metainfo" .metainfo.xml).desktop" = "$(basename "$desktop")" ] ||
    fail "metainfo and desktop ids differ"
for size in 48 64 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/vortane.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
manual="$root/share/man/man6/vortane.6"
[ -f "$manual" ] || fail "no manual page in section 6"
warnings=$(groff -man -ww -z "$manual" 2>&1)
[ -z "$warnings" ] || fail "manual page: $warnings"

# The installed game runs from its prefix, shows its menu and ends with Quit, exit code 0.
# On a display of its own: on the shared test display, the clicks and windows of the tests before
# it can leave the window manager keeping the focus from a newly started game.
source "$source_dir/tools/virtual-display.sh"
start_virtual_display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In the sanitizer build, the system's display libraries leave small leaks at exit that the game
# cannot free; the game's own leaks are the soak's business, so this run checks none.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The player's own settings stay out of it: the game keeps its settings under the prefix.
(cd / && XDG_CONFIG_HOME="$destdir/config" exec "$command") &
game=$!
stop_game() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}
# Whatever ends the script, the game goes too (and what the earlier traps cleaned up).
trap 'stop_game; rm -rf "$destdir"; kill ${VORTANE_OPENBOX_PID:-} ${VORTANE_XVFB_PID:-} 2>/dev/null || true' EXIT
window=""
for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$game" --name '^Vortane$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { stop_game; fail "the installed game showed no window"; }
# Quit sits centred at y 420..450 of the 800 x 600 picture, which the window shows scaled to
# fit with its aspect kept. The button acts on release, and the game reads the mouse once a
# tick, so the press is held for a few ticks. A sanitizer build on a busy machine may take many
# seconds to load its menu, so the click is repeated until the game has gone (or a minute).
for _ in $(seq 1 60); do
    kill -0 "$game" 2>/dev/null || break
    # Read each time: the window goes full screen some frames after it appears.
    WIDTH="" HEIGHT=""
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) && eval "$geometry"
    if [ -n "$WIDTH" ] && [ -n "$HEIGHT" ]; then
        read -r quit_x quit_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
            s = w / 800 < h / 600 ? w / 800 : h / 600
            printf "%d %d\n", (w - 800 * s) / 2 + 400 * s, (h - 600 * s) / 2 + 435 * s }')
        xdotool mousemove --window "$window" "$quit_x" "$quit_y" mousedown 1 sleep 0.2 mouseup 1 2>/dev/null || true
    fi
    sleep 1
done
if kill -0 "$game" 2>/dev/null; then
    stop_game
    fail "the installed game did not end on Quit"
fi
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the installed game ended with exit code $status"
echo "install: installed under $prefix (DESTDIR), validated, started to its menu and quit with exit code 0"
