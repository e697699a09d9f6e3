#!/usr/bin/env bash
# Two copies of the game saving high scores at once for ten seconds, while a third reads the
# record throughout: no read may find a broken record or one worse than an earlier read, each
# writer must get at least 200 saves done, and the best score saved must be the one kept.
# Usage: bash save-race.sh BUILD_DIR SOURCE_DIR [SECONDS]   (prints the race's figures)
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${3:-10}
loop="$build/tests/vortane-save-loop"
[ -x "$loop" ] || { echo "save-race: no $loop" >&2; exit 1; }
# The record's own file system, not a RAM disk: the build tree stands in for the game's directory.
work=$(mktemp -d "$build/save-race.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

status=0
"$loop" race "$work" "$seconds" >"$work/figures" || status=$?
mkdir -p "$build/reliability"
tee "$build/reliability/save-race.txt" <"$work/figures"
exit $status
