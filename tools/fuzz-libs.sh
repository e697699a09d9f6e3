#!/usr/bin/env bash
# Builds zlib, libpng, libogg, libvorbis and FreeType from Debian's source packages, static, with
# libFuzzer's instrumentation and ASan + UBSan, so the fuzzers see and check inside the decoders.
# Usage: tools/fuzz-libs.sh DIR   (sources in DIR/src, the libraries in DIR/prefix)
# A second run with the same versions and flags does nothing. Only the fuzz build links these;
# every other build keeps Debian's shared libraries.
set -euo pipefail
dir=${1:?usage: fuzz-libs.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
prefix="$dir/prefix"
src="$dir/src"
stamp="$prefix/built-from.txt"
jobs=$(nproc)

# The same as the fuzz build's own flags, so the libraries fail the same way the game does.
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cflags="-O2 -g -fno-omit-frame-pointer $sanitizers"
# On the first look at every stream libogg adds 0 to its still-null buffer, and libogg's bit
# reader and libvorbis's codebooks shift bits into the sign of an int: harmless on this machine,
# but either check would end every ogg run on its first input.
ogg_cflags="-fno-sanitize=pointer-overflow,shift-base"

# The runtime packages the game links, in build order (each needs only those before it).
runtime_packages=(zlib1g libpng16-16 libogg0 libvorbis0a libfreetype6)

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# apt-get source needs dpkg-dev and a deb-src entry; the entry mirrors the binary package source.
prepare_apt() {
    if ! dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
            --no-install-recommends dpkg-dev
    fi
    if [ -z "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${as_root[@]}" tee /etc/apt/sources.list.d/vortane-deb-src.sources >/dev/null
        "${as_root[@]}" apt-get update -qq
    fi
}

# "SOURCE VERSION" of the source package apt would install PACKAGE from today.
source_of() {
    apt-cache show --no-all-versions "$1" | awk '
        /^Package:/ { package = $2 }
        /^Version:/ { version = $2 }
        /^Source:/ { source = $2; if ($3 != "") { gsub(/[()]/, "", $3); sourceVersion = $3 } }
        END { if (source == "") source = package; if (sourceVersion == "") sourceVersion = version
              print source, sourceVersion }'
}

# Unpacks SOURCE at VERSION into its own directory under $src and prints the tree's path. A mirror
# that lacks the files of that version (a security update not yet mirrored) falls back to the
# newest other version Debian lists for the same source package, and says so.
fetch() {
    local source=$1 wanted=$2 version into="$src/$1"
    for version in "$wanted" $(apt-cache madison "$source" | awk -F' [|] ' '/Sources$/ { print $2 }' |
        sort -ruV | grep -vxF "$wanted"); do
        rm -rf "$into"
        mkdir -p "$into"
        if (cd "$into" && apt-get source -qq "$source=$version" >../"$source.log" 2>&1); then
            [ "$version" = "$wanted" ] || echo "fuzz-libs: $source $wanted is not on the mirror; using $version" >&2
            echo "$version" >"$src/$source.version"
            find "$into" -mindepth 1 -maxdepth 1 -type d
            return 0
        fi
    done
    echo "fuzz-libs: cannot fetch the source of $source (see $src/$source.log)" >&2
    return 1
}

# Configures and installs one autotools tree into the prefix, against the libraries already there.
build_tree() {
    local tree=$1 flags=$2
    shift 2
    (
        cd "$tree"
        export CC=clang CFLAGS="$flags" LDFLAGS="-L$prefix/lib $sanitizers" CPPFLAGS="-I$prefix/include"
        export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
        ./configure --prefix="$prefix" "$@" >build.log 2>&1
        make -j "$jobs" >>build.log 2>&1
        make install >>build.log 2>&1
    ) || { echo "fuzz-libs: building $tree failed (see $tree/build.log)" >&2; return 1; }
}

configure_options() {
    case $1 in
    zlib) echo --static ;;
    freetype) echo --disable-shared --with-zlib=yes --with-png=yes --with-bzip2=no --with-harfbuzz=no \
        --with-brotli=no ;;
    *) echo --disable-shared --enable-static ;;
    esac
}

prepare_apt
sources=""
for package in "${runtime_packages[@]}"; do sources+="$(source_of "$package")"$'\n'; done
wanted="${sources}flags $cflags; libogg and libvorbis $ogg_cflags"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    exit 0
fi

rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix"
while read -r source version; do
    [ -n "$source" ] || continue
    started=$SECONDS
    tree=$(fetch "$source" "$version")
    flags=$cflags
    case $source in libogg | libvorbis) flags+=" $ogg_cflags" ;; esac
    # shellcheck disable=SC2046
    build_tree "$tree" "$flags" $(configure_options "$source")
    echo "fuzz-libs: built $source $(cat "$src/$source.version") in $((SECONDS - started)) s"
done <<<"$sources"
printf '%s' "$wanted" >"$stamp"
