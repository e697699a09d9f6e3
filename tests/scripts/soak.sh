#!/usr/bin/env bash
# Five minutes of game time with the autopilot at the controls, headless, in whatever build is
# given (the test command's is the sanitizer build, which reports leaks and faults at exit):
# it must play through without a report, and its memory must stay flat after the first minute.
# Usage: bash soak.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
minutes=${VORTANE_SOAK_MINUTES:-5}
# Growth in resident memory after the first minutes that still counts as flat, in MB.
allowed_growth_mb=${VORTANE_SOAK_GROWTH_MB:-4}

# The game's data, but a directory of its own, so the high scores it sets touch nothing else.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for entry in "$build"/stage/data "$build"/stage/*.txt; do
    [ -e "$entry" ] && ln -s "$entry" "$data/"
done

# AddressSanitizer keeps up to 256 MB of freed memory in quarantine, which would read as growth;
# a small quarantine still catches the use of freed memory soon after the free.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1"

output="$data/soak.log"
"$build/tools/vortane-soak" --data "$data" --minutes "$minutes" | tee "$output"
growth=$(sed -n 's/.*growth \([-+][0-9.]*\) MB$/\1/p' "$output")
[ -n "$growth" ] || { echo "soak: no growth figure printed" >&2; exit 1; }
grep -q ' [1-9][0-9]* games,' "$output" || { echo "soak: the autopilot never started a game" >&2; exit 1; }
awk -v g="$growth" -v limit="$allowed_growth_mb" 'BEGIN { exit !(g <= limit) }' ||
    { echo "soak: resident memory grew by $growth MB (more than $allowed_growth_mb MB)" >&2; exit 1; }
echo "soak: flat within $allowed_growth_mb MB, no sanitizer report"
