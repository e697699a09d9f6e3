#!/usr/bin/env bash
# Kills a loop of high-score saves with SIGKILL at random moments, round after round; after each
# kill the record on disk must be exactly the last one saved or the one being saved, never a
# broken one. Then two copies of the game save at once for ten seconds while a third reads the
# record throughout: no read may find a broken record or one worse than an earlier read, each
# writer must get at least 200 saves done, and the best score saved must be the one kept.
# Usage: bash durable-highscore.sh BUILD_DIR SOURCE_DIR [ROUNDS]
# Prints "durable-highscore: N kills survived, M saves" and the race's figures.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${3:-200}
loop="$build/tests/vortane-save-loop"
[ -x "$loop" ] || { echo "durable-highscore: no $loop" >&2; exit 1; }
# The record's own file system, not a RAM disk: the build tree stands in for the game's directory.
work=$(mktemp -d "$build/durable.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

held=0
survived=0
saves=0
midsave=0
for ((round = 1; round <= rounds; round++)); do
    "$loop" save "$work" $((held + 1)) >"$work/progress" 2>"$work/errors" &
    pid=$!
    # Random moments: from before the first save to some dozens of saves in.
    sleep "0.0$((RANDOM % 60 + 5))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -s "$work/errors" ]; then
        echo "durable-highscore: the save loop failed in round $round:" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    saves=$((saves + $(grep -c '^saved' "$work/progress" || true)))
    tail -n 1 "$work/progress" | grep -q '^saving' && midsave=$((midsave + 1))
    if ! now=$("$loop" check "$work" "$held" <"$work/progress"); then
        echo "durable-highscore: round $round left a broken record" >&2
        exit 1
    fi
    held=$now
    survived=$((survived + 1))
done
[ "$saves" -gt "$rounds" ] || { echo "durable-highscore: only $saves saves in $rounds rounds" >&2; exit 1; }
mkdir -p "$build/reliability"
echo "durable-highscore: $survived kills survived ($midsave of them in the middle of a save), $saves saves" |
    tee "$build/reliability/durable-highscore.txt"

race="$work/race"
mkdir "$race"
"$loop" race "$race" 10 | tee -a "$build/reliability/durable-highscore.txt"
