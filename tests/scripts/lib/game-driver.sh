# Driving the real game on a private X display with real input, for the script tests: a
# display of its own, the game window's geometry, clicks and key presses in the game's 800 x 600
# coordinates, screenshots and the checks of what they show. The caller defines say and fail and
# sets shots (a directory for screenshots) and game_pid (the game, once started).

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_private_display: an Xvfb display of its own with openbox (full screen needs a window
# manager); other script tests open game windows on the shared display at the same time, which
# would take the focus (the game then waits) and the clicks. Sets DISPLAY, xvfb_pid, openbox_pid.
start_private_display() {
    local display_file="$shots/.display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        [ -s "$display_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.05
    done
    [ -s "$display_file" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    # On a loaded machine openbox may be slow to come up, or give up on a server still settling:
    # started again while it is not running, for up to half a minute.
    openbox_pid=""
    for _ in $(seq 1 600); do
        window_manager_running && break
        if [ -z "$openbox_pid" ] || ! kill -0 "$openbox_pid" 2>/dev/null; then
            openbox >/dev/null 2>&1 &
            openbox_pid=$!
        fi
        sleep 0.05
    done
    window_manager_running || fail "openbox did not start on $DISPLAY"
}

# --- waiting -----------------------------------------------------------------------------------

# until SECONDS_LIMIT DESCRIPTION COMMAND...: retries the command every 0.1 s until it succeeds.
until_ok() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $what"
        [ $SECONDS -lt $deadline ] || fail "timed out after ${limit}s waiting for: $what"
        sleep 0.1
    done
}

window=""
find_window() {
    window=$(xdotool search --onlyvisible --pid "$game_pid" --name '^Vortane$' 2>/dev/null | head -1)
    [ -n "$window" ]
}

# --- geometry: the 800 x 600 picture scaled into the window, aspect kept, letterboxed ----------

win_x=0 win_y=0 win_w=0 win_h=0
scale=1 off_x=0 off_y=0
# xwininfo's absolute position is the client area's; xdotool's is off by the frame under
# openbox once the window has a caption.
read_geometry() {
    local info
    info=$(xwininfo -id "$window" 2>/dev/null) || return 1
    win_x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    win_w=$(awk '/Width:/ { print $2 }' <<<"$info")
    win_h=$(awk '/Height:/ { print $2 }' <<<"$info")
    [ -n "$win_x" ] && [ -n "$win_y" ] && [ -n "$win_w" ] && [ -n "$win_h" ] || return 1
    scale=$(awk -v w="$win_w" -v h="$win_h" 'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; print s }')
    off_x=$(awk -v w="$win_w" -v s="$scale" 'BEGIN { printf "%d", (w - 800 * s) / 2 }')
    off_y=$(awk -v h="$win_h" -v s="$scale" 'BEGIN { printf "%d", (h - 600 * s) / 2 }')
}
screen_x() { awk -v x="$1" -v s="$scale" -v o="$((win_x + off_x))" 'BEGIN { printf "%d", o + (x + 0.5) * s }'; }
screen_y() { awk -v y="$1" -v s="$scale" -v o="$((win_y + off_y))" 'BEGIN { printf "%d", o + (y + 0.5) * s }'; }

is_full_screen() {
    find_window && read_geometry || return 1
    local root_w root_h
    read -r root_w root_h < <(xdotool getdisplaygeometry)
    [ "$win_w" -eq "$root_w" ] && [ "$win_h" -eq "$root_h" ]
}
is_windowed() {
    read_geometry || return 1
    [ "$win_w" -eq 800 ] && [ "$win_h" -eq 600 ]
}

# --- input (logical 800 x 600 coordinates) -----------------------------------------------------

# Presses last many ticks: the game reads the keys and buttons as levels, once a tick, and a
# loaded machine may present a frame late (a press shorter than a frame would go unseen).
hold_time=0.4
point_at() { xdotool mousemove "$(screen_x "$1")" "$(screen_y "$2")"; }
click_at() {
    point_at "$1" "$2"
    sleep 0.05
    xdotool mousedown 1
    sleep "$hold_time"
    xdotool mouseup 1
}
park_pointer() { point_at 790 590; }

# click_until LIMIT WHAT X Y CHECK...: clicks at (X, Y) until CHECK holds (looked at for a few
# seconds after each click), so a click the game did not see is made again.
click_until() {
    local limit=$1 what=$2 x=$3 y=$4
    shift 4
    local deadline=$((SECONDS + limit)) wait_until
    while :; do
        click_at "$x" "$y"
        wait_until=$((SECONDS + 4))
        while [ $SECONDS -lt $wait_until ]; do
            "$@" && return 0
            kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for: $what"
            sleep 0.2
        done
        [ $SECONDS -lt $deadline ] || fail "timed out after ${limit}s waiting for: $what"
        say "clicking again at ($x, $y): still waiting for $what"
    done
}

# --- screenshots and what they must show --------------------------------------------------------

# shot NAME: the whole screen as an artefact, and the game's picture scaled back to 800 x 600
# (NAME.png) for the checks, which all use the game's own coordinates.
shot() {
    import -window root "$shots/$1.screen.png"
    local w h
    w=$(awk -v s="$scale" 'BEGIN { printf "%d", 800 * s }')
    h=$(awk -v s="$scale" 'BEGIN { printf "%d", 600 * s }')
    convert "$shots/$1.screen.png" -crop "${w}x${h}+$((win_x + off_x))+$((win_y + off_y))" +repage \
        -resize '800x600!' "$shots/$1.png"
}

# mean_rgb IMAGE W H X Y: the mean colour of a box, as three numbers 0..255.
mean_rgb() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage \
        -format '%[fx:int(mean.r*255)] %[fx:int(mean.g*255)] %[fx:int(mean.b*255)]\n' info:
}

# difference IMAGE_A IMAGE_B W H X Y: root mean square difference of one box, 0..100.
difference() {
    local a="$shots/.a.png" b="$shots/.b.png"
    convert "$1" -crop "${3}x${4}+${5}+${6}" +repage "$a"
    convert "$2" -crop "${3}x${4}+${5}+${6}" +repage "$b"
    # compare exits 1 when the boxes differ at all; the figure is what counts.
    { compare -metric RMSE "$a" "$b" null: 2>&1 || true; } | awk -F'[()]' '{ printf "%d", $2 * 100 }'
}

# bright_pixels IMAGE W H X Y: how many pixels of a box are near white.
bright_pixels() {
    convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -colorspace gray -threshold 75% \
        -format '%[fx:int(mean*w*h + 0.5)]' info:
}

# panel_colour IMAGE: the colour of a half-transparent panel over (200, 150)-(600, 450), from a
# strip along its bottom inside edge (below any text, between the options' "Back" words) and the
# scene just below it: inside = (panel + scene) / 2, so panel = 2 x inside - outside.
panel_colour() {
    local ri gi bi ro go bo
    read -r ri gi bi < <(mean_rgb "$1" 240 8 310 438)
    read -r ro go bo < <(mean_rgb "$1" 240 8 310 454)
    echo $((2 * ri - ro)) $((2 * gi - go)) $((2 * bi - bo))
}
near() { [ $(($1 - $2)) -le 45 ] && [ $(($2 - $1)) -le 45 ]; }
# The tutorial box: red (1, 0, 0) at alpha 0.5.
shows_red_box() {
    shot "$1"
    local r g b
    read -r r g b < <(panel_colour "$shots/$1.png")
    [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ]
}
# The options panel: blue-green (0.29, 0.57, 0.66) at alpha 0.5.
shows_options_panel() {
    shot "$1"
    local r g b
    read -r r g b < <(panel_colour "$shots/$1.png")
    near "$r" 74 && near "$g" 145 && near "$b" 168
}
# The HUD: the red outline of its panel along (17, 497)-(203, 497).
shows_hud_panel() {
    local r g b
    read -r r g b < <(mean_rgb "$1" 160 3 30 496)
    [ "$r" -gt $((g + 50)) ] && [ "$r" -gt $((b + 50)) ]
}

# quit_with_exit_zero LIMIT: clicks the menu's Quit until the game has ended (for up to LIMIT
# seconds) and fails unless it ended with exit code 0.
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
quit_with_exit_zero() {
    click_until "$1" "the game to end after Quit" 400 435 game_ended
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with exit code $status (see $shots/game.stderr)"
}
