#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, where any is missing.
# Sourced by play.sh and test.sh; safe to run again.
set -euo pipefail

VORTANE_PACKAGES=(cmake ninja-build pkg-config g++ libsdl2-dev
    libfreetype-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev libcairo2-dev fonts-play
    libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox xdotool x11-apps x11-utils imagemagick
    clang clang-format libclang-rt-14-dev desktop-file-utils appstream valgrind pulseaudio pulseaudio-utils)

missing=()
for package in "${VORTANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    else
        echo "(not root: using sudo for apt-get)"
        as_root=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
