#!/usr/bin/env bash
# start_virtual_display [WIDTHxHEIGHTxDEPTH]: an Xvfb display with openbox for the tests and the
# demo (1280x1024x24 unless told); stopped when the calling shell exits. Sets DISPLAY.
start_virtual_display() {
    local screen=${1:-1280x1024x24}
    local number
    for number in $(seq 90 140); do
        [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || break
    done
    Xvfb ":$number" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
    VORTANE_XVFB_PID=$!
    export DISPLAY=":$number"
    local tries
    for tries in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    openbox >/dev/null 2>&1 &
    VORTANE_OPENBOX_PID=$!
    trap 'kill $VORTANE_OPENBOX_PID $VORTANE_XVFB_PID 2>/dev/null || true' EXIT
    sleep 0.5
}
