#!/usr/bin/env bash
# The packages as a player gets them: both unpacked into a scratch root, the game started from
# there under a virtual display as an unprivileged user (whose game directory is not writable), a
# game played to its end with a name entered, and Quit. The record must land in that user's
# per-user data directory, and the game must end with exit code 0.
# Usage: bash unpacked-game.sh PACKAGE_DIR SOURCE_DIR
set -euo pipefail
packages=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)

scratch=$(mktemp -d)
shots="$packages/unpacked-game"
rm -rf "$shots"
mkdir -p "$shots"
say() { echo "package test [${SECONDS}s]: $*"; }
fail() {
    say "FAILED: $*"
    exit 1
}

source "$source_dir/tests/scripts/lib/game-driver.sh"
game_pid="" xvfb_pid="" openbox_pid=""
cleanup() {
    local pid
    for pid in "$game_pid" "$openbox_pid" "$xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

[ -f /usr/share/fonts/truetype/play/Play-Regular.ttf ] || fail "fonts-play is not installed"
root="$scratch/root"
for deb in "$packages"/vortane_*.deb "$packages"/vortane-data_*.deb; do
    [ -f "$deb" ] || fail "no package $deb"
    dpkg-deb -x "$deb" "$root"
done
# The font link is relative (as Debian's links within /usr are): fonts-play of the host stands in
# for the one the package depends on.
mkdir -p "$root/usr/share/fonts/truetype"
ln -s /usr/share/fonts/truetype/play "$root/usr/share/fonts/truetype/play"
game="$root/usr/games/vortane"
[ -L "$game" ] || fail "no command link at /usr/games/vortane"
[ -f "$root/usr/lib/games/vortane/data/gfx/title.png" ] || fail "the data is not reachable beside the program"
[ -f "$root/usr/lib/games/vortane/data/gfx/fonts/Adventure Subtitles.ttf" ] || fail "the font link does not resolve"

# A player of their own: root may write anywhere, so root plays as nobody; anyone else plays as
# themselves in a tree they may not write to.
home="$scratch/home"
mkdir -p "$home/.local/share/vortane"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$home"
    chmod 755 "$scratch"
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod -R a-w "$root"
fi

# A stored record below any score (a damaged one reads as -1), so the game's end asks for a name.
scramble() { perl -0777 -pe 's/([^\0])/chr(~ord($1) & 255)/ge'; }
record="$home/.local/share/vortane/highscore.dat"
printf 'Broken\004-1' | scramble >"$record"
[ "$(id -u)" -ne 0 ] || chown nobody "$record"

start_private_display
"${as_player[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
    "$game" >"$shots/game.stdout" 2>"$shots/game.stderr" &
game_pid=$!
say "started the unpacked game (pid $game_pid)"
until_ok 30 "the Vortane window" find_window
until_ok 20 "full screen" is_full_screen
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# New Game, then the ship flies to and fro through the bugs until no life is left; the tutorial
# boxes of the first waves are clicked away (a click at other times would fire). The name typed has
# no capital (xdotool lets Shift go before the game reads it).
in_game() {
    shot 01-game
    shows_hud_panel "$shots/01-game.png"
}
click_until 30 "the game's HUD" 400 315 in_game
say "New Game started the first wave"
name=pilot
saved_name() { scramble <"$record" | cut -d "$(printf '\004')" -f 1; }
name_saved() {
    local key
    for key in w s; do
        xdotool keydown d keydown "$key"
        sleep 1.5
        xdotool keyup "$key" keyup d
    done
    if shows_red_box 02-playing; then
        click_at 400 200
        park_pointer
    fi
    xdotool type --delay 120 "$name"
    xdotool key --delay 120 Return
    sleep 1
    # Keys held or typed as the entry opens may add to the name or cut it short: any new name will do.
    [ "$(saved_name)" != Broken ]
}
until_ok 400 "the game to end and save the name" name_saved
say "the record holds \"$(saved_name)\" in the per-user data directory"
[ ! -e "$root/usr/lib/games/vortane/highscore.dat" ] || fail "a record beside the program"

quit_with_exit_zero 60
say "Quit ended the unpacked game with exit code 0"
