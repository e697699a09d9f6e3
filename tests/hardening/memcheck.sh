#!/usr/bin/env bash
# A scripted game of a few thousand ticks under valgrind's memcheck: no invalid read or write,
# no use of an uninitialised value, no definite leak. Needs a build without sanitizers.
# Usage: bash memcheck.sh BUILD_DIR SOURCE_DIR [DATA_STAGE_DIR]
# Prints "memcheck: N errors, M bytes definitely lost in T ticks".
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
stage=${3:-$build/stage}
sim="$build/stage/vortane-sim"
[ -x "$sim" ] || { echo "memcheck: no $sim" >&2; exit 1; }
[ -d "$stage/data" ] || { echo "memcheck: no data in $stage" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -al "$stage/data" "$work/data" 2>/dev/null || cp -r "$stage/data" "$work/data"
cp "$stage/violentphrases.txt" "$work/"

status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --log-file="$work/valgrind.log" "$sim" --data "$work" --seed 9 \
    --script "$source_dir/tests/hardening/memcheck.script" >"$work/dump.txt" || status=$?
errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$work/valgrind.log" | tail -1)
lost=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$work/valgrind.log" | tail -1)
ticks=$(grep -o '"tick":[0-9]*' "$work/dump.txt" | tail -1 | cut -d: -f2)
mkdir -p "$build/reliability"
echo "memcheck: ${errors:-?} errors, ${lost:-0} bytes definitely lost in ${ticks:-0} ticks" |
    tee "$build/reliability/memcheck.txt"
if [ $status -ne 0 ] || [ "${errors:-1}" != 0 ] || [ "${ticks:-0}" -lt 3000 ]; then
    grep -A20 -E 'Invalid|uninitialised|definitely lost in' "$work/valgrind.log" | head -80 >&2
    exit 1
fi
