#!/usr/bin/env bash
# The program as a person uses it: the real executable on a virtual display, driven by real X
# input (xdotool) from the menu through a game, the options, the credits and out with Quit.
# Screenshots of every step are kept under BUILD_DIR/e2e-shots.
# Usage: bash e2e.sh BUILD_DIR SOURCE_DIR. It starts a virtual display of its own (Xvfb, openbox).
set -euo pipefail

build=$(cd "$1" && pwd)
game="$build/stage/vortane"
shots="$build/e2e-shots"
rm -rf "$shots"
mkdir -p "$shots"
log="$shots/steps.log"
: >"$log"

say() { echo "e2e [${SECONDS}s]: $*" | tee -a "$log"; }
fail() {
    say "FAILED: $*"
    exit 1
}

for tool in Xvfb openbox xdotool xwininfo xprop import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
[ -x "$game" ] || fail "no executable at $game"

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In the sanitizer build the leak check at exit would judge the GL driver's and D-Bus's own
# leftovers (from modules already unloaded, so no suppression can name them) and fail the exit
# code. The game's own nodes are checked for leaks by the unit tests, which run the whole
# program on the headless kit; here the exit code is the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The game may leave a record beside itself; keep the stage's own high score untouched.
record="$build/stage/highscore.dat"
saved_record=""
if [ -f "$record" ]; then
    saved_record="$shots/highscore.dat.saved"
    cp "$record" "$saved_record"
fi

source "$(dirname "${BASH_SOURCE[0]}")/lib/game-driver.sh"

game_pid="" xvfb_pid="" openbox_pid=""
cleanup() {
    local pid
    for pid in "$game_pid" "$openbox_pid" "$xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    done
    if [ -n "$saved_record" ]; then cp "$saved_record" "$record"; else rm -f "$record"; fi
    rm -f "$record.lock" # it holds nothing; a save makes it again
}
trap cleanup EXIT

start_private_display

# A settings file of its own, never the player's: step 6 saves "windowed" in it.
settings="$shots/settings.ini"
"$game" --settings "$settings" >"$shots/game.stdout" 2>"$shots/game.stderr" &
game_pid=$!
say "started the game (pid $game_pid)"

until_ok 20 "the Vortane window" find_window

# stars_kept IMAGE_A IMAGE_B: of the stars right of the panels in A (points brighter than their
# surroundings, so the smooth nebula counts for nothing), the percentage still in place in B; a
# moving camera leaves few in place.
star_mask() {
    convert "$1" -crop 190x290+610+170 +repage -colorspace gray \( +clone -blur 0x4 \) \
        -compose MinusSrc -composite -threshold 12% "$2"
}
stars_kept() {
    local a="$shots/.a.png" b="$shots/.b.png" both all
    star_mask "$1" "$a"
    star_mask "$2" "$b"
    both=$(convert "$a" "$b" -compose Multiply -composite -format '%[fx:mean*w*h]' info:)
    all=$(convert "$a" -format '%[fx:mean*w*h]' info:)
    awk -v both="$both" -v all="$all" 'BEGIN { printf "%d", (all > 0 ? 100 * both / all : 100) }'
}

buttons_y=(300 340 380 420)
# The menu: the four buttons' strips at x 272..528, compared with the first menu we saw.
menu_reference="$shots/01-menu.png"
shows_menu_like_before() {
    shot "$1"
    local y d
    for y in "${buttons_y[@]}"; do
        d=$(difference "$menu_reference" "$shots/$1.png" 240 26 280 $((y + 2)))
        [ "$d" -le 6 ] || return 1
    done
}

# --- the run ------------------------------------------------------------------------------------

until_ok 20 "full screen" is_full_screen
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
say "window $window at ${win_x},${win_y} ${win_w}x${win_h}: picture scaled $scale, offset ${off_x},${off_y}"
park_pointer

# 1. The menu with its four buttons: the idle strip of the button picture shows at each button's
#    place (left of its label), and New Game's lights up under the pointer.
strip_picture="$build/stage/data/gfx/btn_large.tga"
[ -f "$strip_picture" ] || fail "no button picture at $strip_picture"
convert "$strip_picture" -crop 60x14+8+8 +repage -alpha off "$shots/.strip.png"
strip_at() {
    convert "$1" -crop 60x14+280+$(($2 + 8)) +repage "$shots/.a.png"
    { compare -metric RMSE "$shots/.a.png" "$shots/.strip.png" null: 2>&1 || true; } |
        awk -F'[()]' '{ printf "%d", $2 * 100 }'
}
four_buttons() {
    shot 01-menu
    local y
    for y in "${buttons_y[@]}"; do
        [ "$(strip_at "$shots/01-menu.png" "$y")" -le 3 ] || return 1
    done
}
until_ok 20 "the menu's four buttons" four_buttons
point_at 400 315
hovered() {
    shot 02-hover
    [ "$(difference "$menu_reference" "$shots/02-hover.png" 240 26 280 302)" -ge 4 ]
}
until_ok 15 "New Game to light up under the pointer" hovered
say "the menu shows its four buttons"

# 2. New Game starts wave 1. Wave 1's bugs reach a ship that stands idle within seconds, so the
#    test shows the game's screens right at the wave's start: Escape during the fade-in opens the
#    in-game options at full brightness over the frozen game (which stays drawn as it was), and
#    when the game resumes the fade counts as done, so the first tutorial box opens at once.
#    Escape is held from before the click: the blocking fades of New Game and of the wave's start
#    run no ticks, and the missed ticks then run back to back, so a short press could fall
#    between them.
point_at 400 315
xdotool keydown Escape
click_until 20 "New Game, then the in-game options over the fading-in game" 400 315 shows_options_panel 04-frozen-start
xdotool keyup Escape
shows_hud_panel "$shots/04-frozen-start.png" || fail "no HUD panel behind the in-game options"
say "New Game started wave 1; Escape opened the in-game options over it, with the HUD"

resume_game() {
    click_at 575 436
    sleep 0.3
}
resume_game
until_ok 20 "the first tutorial box" shows_red_box 05-tutorial
shows_hud_panel "$shots/05-tutorial.png" || fail "no HUD panel behind the tutorial box"
say "Back resumed the game and the first tutorial box appeared"

# 3. A click closes it (once its two seconds have passed).
box_closed() {
    click_at 400 200
    sleep 0.2
    ! shows_red_box 06-playing
}
until_ok 20 "the tutorial box to close on a click" box_closed
shows_hud_panel "$shots/06-playing.png" || fail "no HUD panel in the game"
say "a click closed the tutorial box"

# 4. The ship fires and flies, seen in frames that Escape freezes. Aimed left, its shots (one
#    every 15 ticks, 10 pixels a tick) glow in the band left of the panel at the height of the
#    ship in the screen's middle; flying moves the camera, so the stars right of the panel move. A ship lost meanwhile fires nothing and flies nowhere (its
#    replayed wave puts the camera back where it started), and the try is made again.
# Each try is a fresh press, held while the screen is looked at.
escape_shows_options() {
    xdotool keydown Escape
    sleep 0.2
    local shown=1
    shows_options_panel "$1" && shown=0
    xdotool keyup Escape
    return $shown
}
freeze_game_after() {
    local key=$1 button=$2
    [ -z "$key" ] || xdotool keydown "$key"
    [ -z "$button" ] || xdotool mousedown "$button"
    sleep 0.6
    until_ok 20 "Escape to open the in-game options" escape_shows_options "$3"
    [ -z "$key" ] || xdotool keyup "$key"
    [ -z "$button" ] || xdotool mouseup "$button"
}
shot_band="180 40 10 280"
fires() {
    point_at 60 300
    freeze_game_after "" 1 07-frozen-firing
    local gained
    gained=$(($(bright_pixels "$shots/07-frozen-firing.png" $shot_band) - $(bright_pixels "$shots/06-playing.png" $shot_band)))
    say "try: bright pixels left of the ship after firing: +$gained"
    [ "$gained" -ge 20 ] || { resume_game; return 1; }
}
resume_game
until_ok 60 "the ship to fire" fires
say "the ship fired"

# The camera has not moved since the box closed: nearly every star is still in place.
standing=$(stars_kept "$shots/06-playing.png" "$shots/07-frozen-firing.png")
frozen_before="$shots/07-frozen-firing.png"
tries=0
flies() {
    tries=$((tries + 1))
    resume_game
    freeze_game_after d "" "08-frozen-flying-$tries"
    local frozen="$shots/08-frozen-flying-$tries.png" before=$frozen_before from_last from_start
    frozen_before=$frozen
    from_last=$(stars_kept "$before" "$frozen")
    from_start=$(stars_kept "$shots/06-playing.png" "$frozen")
    say "try: stars in place: $standing % standing; flying, $from_last % of the last frame's, $from_start % of the start's"
    [ "$from_last" -lt 50 ] && [ "$from_last" -lt $((standing - 20)) ] && [ "$from_start" -lt 50 ]
}
until_ok 60 "the stars to move while the ship flies" flies
say "the ship flew"

# 5. "Back To Main" ends the game; the menu comes back.
click_until 20 "the menu after Back To Main" 250 435 shows_menu_like_before 09-menu-again
park_pointer
say "Back To Main returned to the menu"

# 6. Options, "No" (windowed), "Back".
click_until 20 "the options screen" 400 355 shows_options_panel 10-options
click_until 20 "the window to become 800 x 600" 391 305 is_windowed
say "windowed: window at ${win_x},${win_y} ${win_w}x${win_h}"
shows_options_panel 11-windowed || fail "the options screen is gone after switching to a window"
click_until 20 "the menu after Back" 575 436 shows_menu_like_before 12-menu-windowed
park_pointer
say "Options: No switched to a window, Back returned to the menu"

# 7. Credits: three lines fade in at y 500, 520 and 550 (outside the rising head's width).
before_credits=$(bright_pixels "$shots/12-menu-windowed.png" 100 70 100 495)
credits_shown() {
    shot 13-credits
    local now
    now=$(bright_pixels "$shots/13-credits.png" 100 70 100 495)
    [ "$now" -ge $((before_credits + 40)) ]
}
click_until 20 "the credit lines" 400 395 credits_shown
say "Credits showed their lines"

# 8. Quit ends the program with exit code 0.
quit_with_exit_zero 20
say "Quit ended the program with exit code 0"

# 9. The choice made in the options stays: the next run opens in a window.
grep -q '^full_screen = no$' "$settings" || fail "the settings file did not keep the window: $(cat "$settings")"
"$game" --settings "$settings" >>"$shots/game.stdout" 2>>"$shots/game.stderr" &
game_pid=$!
until_ok 20 "the Vortane window again" find_window
sleep 1
until_ok 20 "the saved window size" is_windowed
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the restarted game ended with exit code $status"
say "the restarted game opened in a window, as saved"
rm -f "$shots"/.a.png "$shots"/.b.png "$shots"/.strip.png "$shots"/.display
say "screenshots in $shots"
