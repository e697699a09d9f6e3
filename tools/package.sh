#!/usr/bin/env bash
# Builds the Debian packages vortane and vortane-data from a clean copy of the tree, in
# build/debian/, and checks them with lintian. With --test, also installs them into a scratch root
# and plays the unpacked game there as an unprivileged user (tests/package/unpacked-game.sh).
# Usage: bash tools/package.sh [--test]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build/debian"

run_test=false
case "${1:-}" in
"") ;;
--test) run_test=true ;;
*)
    echo "usage: bash tools/package.sh [--test]" >&2
    exit 2
    ;;
esac

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@"; }
missing=()
for package in dpkg-dev debhelper lintian fakeroot; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A clean copy of the tree as it is, tracked and new files alike, without any build output.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source_dir="$out/vortane-$version"
rm -rf "$out"
mkdir -p "$source_dir"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xf - -C "$source_dir"

# The declared build dependencies (one the control file forgot fails the build, as it would for
# Debian's own builders).
apt_get build-dep -y -qq --no-install-recommends "$source_dir" >/dev/null
(cd "$source_dir" && dpkg-buildpackage -us -uc -b -j"$(nproc)")

echo "Checking the packages with lintian"
lintian --fail-on error,warning --info "$out"/vortane_*.changes
ls -l "$out"/*.deb

if $run_test; then
    bash "$root/tests/package/unpacked-game.sh" "$out" "$root"
fi
