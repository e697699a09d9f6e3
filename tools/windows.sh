#!/usr/bin/env bash
# Cross-builds the game for 64-bit Windows with Debian's MinGW-w64: the libraries the kit needs
# from Debian's own source packages (built once, kept in build/windows/deps), then the game, the
# runner and the demo, and packs the game with its data as build/windows/Vortane/ and
# build/windows/Vortane-VERSION-windows-x64.zip. With --test, it then runs the Windows tests
# under Wine on a virtual display.
# Usage: bash tools/windows.sh [--test]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build/windows"
deps="$out/deps"
prefix="$deps/prefix"
triple=x86_64-w64-mingw32
jobs=$(nproc)
run_tests=0
case "${1:-}" in
--test) run_tests=1 ;;
"") ;;
*)
    echo "usage: bash tools/windows.sh [--test]" >&2
    exit 2
    ;;
esac

say() { echo "windows.sh [${SECONDS}s]: $*"; }

# --- packages ------------------------------------------------------------------------------------

bash "$root/tools/setup.sh"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }

windows_packages=(mingw-w64 wine64 dpkg-dev zip googletest e2fsprogs)
missing=()
for package in "${windows_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The sources come from the same archive as the binary packages: a deb-src twin of each entry.
source_list=/etc/apt/sources.list.d/vortane-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    say "adding the deb-src entries to $source_list"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${as_root[@]}" tee "$source_list" >/dev/null
    apt_get update -qq
fi

# --- the libraries, built for Windows once ------------------------------------------------------

export VORTANE_WINDOWS_PREFIX="$prefix"
toolchain="$root/tools/windows/mingw-w64.cmake"
mkdir -p "$deps/src" "$prefix/lib/pkgconfig" "$prefix/include"

# The version Debian ships for the Linux build (its -dev package), so both builds use one release.
debian_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# candidate_versions SOURCE_PACKAGE DEV_PACKAGE: the Linux build's version first, then the
# archive's other revisions of the same upstream release (security updates), newest first.
candidate_versions() {
    local wanted upstream
    wanted=$(debian_version "$2")
    upstream=${wanted%-*}
    echo "$wanted"
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | grep -F "$upstream-" | grep -vxF "$wanted" | sort -Vr
}

# fetch SOURCE_PACKAGE DEV_PACKAGE: unpacks the source package; prints its folder.
fetch() {
    local source=$1 version upstream
    upstream=$(debian_version "$2")
    upstream=${upstream#*:}
    upstream=${upstream%-*}
    local folder="$deps/src/$source-$upstream"
    if [ ! -d "$folder" ]; then
        for version in $(candidate_versions "$1" "$2"); do
            echo "fetching the source of $source $version" >&2
            (cd "$deps/src" && apt-get source -qq "$source=$version" >/dev/null 2>&1) && break
        done
    fi
    [ -d "$folder" ] || { echo "no source of $source $upstream could be fetched" >&2; return 1; }
    echo "$folder"
}

# built NAME DEV_PACKAGE: true when this version of the library is already in the prefix.
built() { [ -f "$prefix/.built-$1-$(debian_version "$2")" ]; }
mark_built() { touch "$prefix/.built-$1-$(debian_version "$2")"; }

cmake_library() {
    local src=$1 name=$2
    shift 2
    cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
    cmake --install "$deps/build/$name" >/dev/null
}

autotools_library() {
    local src=$1 name=$2
    shift 2
    rm -rf "$deps/build/$name"
    mkdir -p "$deps/build/$name"
    (cd "$deps/build/$name" &&
        PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
            "$src/configure" --host=$triple --prefix="$prefix" --disable-shared --enable-static "$@" >/dev/null &&
        make -j "$jobs" >/dev/null && make install >/dev/null)
}

build_zlib() {
    local src
    src=$(fetch zlib zlib1g-dev)
    rm -rf "$deps/build/zlib"
    mkdir -p "$deps/build/zlib"
    (cd "$deps/build/zlib" && CHOST=$triple "$src/configure" --static --prefix="$prefix" >/dev/null &&
        make -j "$jobs" libz.a >/dev/null && make install >/dev/null)
}

build_libpng() {
    autotools_library "$(fetch libpng1.6 libpng-dev)" libpng
}

build_freetype() {
    cmake_library "$(fetch freetype libfreetype-dev)" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

build_libogg() {
    autotools_library "$(fetch libogg libogg-dev)" libogg
}

build_libvorbis() {
    autotools_library "$(fetch libvorbis libvorbis-dev)" libvorbis --disable-docs --disable-examples
}

build_sdl2() {
    cmake_library "$(fetch libsdl2 libsdl2-dev)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    # The game defines main itself and only the game is a windowed program (the runner, the
    # demo and the tests keep their console), so neither SDL2main nor -mwindows belongs here.
    sed -i 's/ -lmingw32//g; s/ -lSDL2main//g; s/ -mwindows//g; s/ -Dmain=SDL_main//g' "$prefix/lib/pkgconfig/sdl2.pc"
}

library_start=$SECONDS
for library in "zlib zlib1g-dev" "libpng libpng-dev" "freetype libfreetype-dev" "libogg libogg-dev" \
    "libvorbis libvorbis-dev" "sdl2 libsdl2-dev"; do
    read -r name dev <<<"$library"
    built "$name" "$dev" && continue
    say "building $name $(debian_version "$dev") for Windows"
    mkdir -p "$deps/logs"
    "build_$name" >"$deps/logs/$name.log" 2>&1 || {
        tail -n 40 "$deps/logs/$name.log"
        echo "windows.sh: building $name failed; the whole log is $deps/logs/$name.log" >&2
        exit 1
    }
    mark_built "$name" "$dev"
done
say "libraries ready in $((SECONDS - library_start)) s"

# --- the data and the icon, from the Linux build ------------------------------------------------

# The data set is the same bytes on every platform: the Linux generator writes it. The Linux game
# and runner come along, for the tests that compare the two builds.
linux="$out/linux"
game_start=$SECONDS
cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
cmake --build "$linux" -j "$jobs" --target vortane vortane-sim vortane_data vortane-icongen >/dev/null

icon_sizes=(16 32 48 256)
icon="$out/icon/vortane.ico"
if [ ! -f "$icon" ] || [ "$linux/tools/vortane-icongen" -nt "$icon" ]; then
    "$linux/tools/vortane-icongen" "$out/icon" "${icon_sizes[@]}"
    pictures=()
    for size in "${icon_sizes[@]}"; do pictures+=("$out/icon/${size}x${size}/apps/vortane.png"); done
    convert "${pictures[@]}" "$icon"
fi

# --- the game for Windows -----------------------------------------------------------------------

# pkg-config answers for the Windows prefix, with the static libraries' own dependencies.
pkg_config="$deps/pkg-config"
printf '#!/bin/sh\nPKG_CONFIG_LIBDIR="%s/lib/pkgconfig" exec pkg-config --static "$@"\n' "$prefix" >"$pkg_config"
chmod +x "$pkg_config"

build="$out/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DPKG_CONFIG_EXECUTABLE="$pkg_config" -DVORTANE_WINDOWS_ICON="$icon" -DVORTANE_BENCH=OFF \
    -DVORTANE_TESTS=$([ $run_tests -eq 1 ] && echo ON || echo OFF) >/dev/null
targets=(vortane vortane-sim vortane-demo)
[ $run_tests -eq 0 ] || targets+=(vortane_windows_tests)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
say "the game built in $((SECONDS - game_start)) s"

# --- the folder and the zip ---------------------------------------------------------------------

version=$(sed -n 's/^project(Vortane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
package="$out/Vortane"
rm -rf "$package"
mkdir -p "$package/licences"
cp "$build/stage/vortane.exe" "$package/"
cp -r "$linux/stage/data" "$linux/stage/violentphrases.txt" "$package/"
# The font's licence travels with the font (data/gfx/fonts/OFL.txt); the libraries linked into
# the executable bring theirs.
licence() { cp "$deps/src/$1" "$package/licences/$2"; }
licence "$(basename "$(fetch libsdl2 libsdl2-dev)")/LICENSE.txt" SDL2.txt
licence "$(basename "$(fetch freetype libfreetype-dev)")/docs/FTL.TXT" FreeType.txt
licence "$(basename "$(fetch libpng1.6 libpng-dev)")/LICENSE" libpng.txt
licence "$(basename "$(fetch zlib zlib1g-dev)")/LICENSE" zlib.txt
licence "$(basename "$(fetch libogg libogg-dev)")/COPYING" libogg.txt
licence "$(basename "$(fetch libvorbis libvorbis-dev)")/COPYING" libvorbis.txt
# The C runtime start-up and winpthreads (MinGW-w64), and GCC's runtime (under its exception).
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$package/licences/MinGW-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$package/licences/GCC-runtime.txt"
cp "$root/tools/windows/README.txt" "$package/README.txt"
zip_file="$out/Vortane-$version-windows-x64.zip"
rm -f "$zip_file"
(cd "$out" && zip -qr -9 "$zip_file" Vortane)
say "$(basename "$zip_file"): $(du -k "$zip_file" | cut -f1) KiB (vortane.exe $(du -k "$package/vortane.exe" | cut -f1) KiB)"

[ $run_tests -eq 1 ] || exit 0
bash "$root/tools/windows/test.sh" "$out" "$root"
