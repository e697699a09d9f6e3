#!/usr/bin/env bash
# Plays a short scripted game with every data file in turn missing, cut to half its length,
# replaced by random bytes of the same length and replaced by a named pipe that nothing writes
# to, and once with an empty data directory. Every run must end normally, within its time,
# without a sanitizer report, and play on to wave 20 with whatever it could still load.
# Usage: bash damaged-data.sh BUILD_DIR SOURCE_DIR   (prints "damaged-data: N cases, M passed")
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
stage="$build/stage"
sim="$stage/vortane-sim"
script="$source_dir/tests/hardening/damaged.script"
[ -x "$sim" ] && [ -d "$stage/data" ] || { echo "damaged-data: no vortane-sim or data in $stage" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game's data as the runner finds it, with a high-score record among it; cases hard-link it.
template="$work/template"
mkdir -p "$template"
cp -al "$stage/data" "$template/data"
ln "$stage/violentphrases.txt" "$template/violentphrases.txt"
printf '\x9e\x9d\x9c\xfb\xce\xcd\xcf' >"$template/highscore.dat"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One case, "DAMAGE FILE": DAMAGE is missing, half, random or fifo; FILE is relative to the data
# directory and may hold spaces.
damage_file() {
    local damage=$1 file=$2 dir=$3
    cp -al "$template" "$dir" || return 1
    local target="$dir/$file" size
    size=$(stat -c %s "$target") && rm "$target" || return 1
    case $damage in
    half) head -c $((size / 2)) "$template/$file" >"$target" ;;
    random) head -c "$size" /dev/urandom >"$target" ;;
    fifo) mkfifo "$target" ;;
    esac
}

run_case() {
    local damage=${1%% *} file=${1#* }
    local dir="$work/case-$damage-${file//[\/ ]/_}"
    if [ "$damage" = empty ]; then
        mkdir -p "$dir"
    elif ! damage_file "$damage" "$file" "$dir"; then
        echo "FAIL $damage $file: could not make the case"
        return
    fi
    local status=0
    timeout 300 "$sim" --data "$dir" --seed 5 --script "$script" >"$dir.out" 2>"$dir.err" || status=$?
    local problem=""
    if [ $status -ne 0 ]; then
        problem="exit status $status"
    elif grep -qE 'runtime error|Sanitizer|ERROR:' "$dir.err"; then
        problem="sanitizer report"
    elif [ "$(grep -c '"tick"' "$dir.out")" -ne 2 ]; then
        problem="the state dumps are missing"
    elif ! tail -n 1 "$dir.out" | grep -q '"screen":"game"' || ! tail -n 1 "$dir.out" | grep -q '"wave":20'; then
        problem="the game did not play on to the holy baby's wave"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $damage $file: $problem"
        sed -n 1,40p "$dir.err"
    else
        echo "ok $damage $file"
        rm -rf "$dir"
    fi
}
export -f run_case damage_file
export work template sim script

{
    echo "empty -"
    (cd "$template" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
        for damage in missing half random fifo; do echo "$damage $file"; done
    done
} | xargs -d '\n' -n 1 -P "$(nproc)" bash -c 'run_case "$1"' _ >"$work/results.txt"

total=$(wc -l <"$work/results.txt")
passed=$(grep -c '^ok ' "$work/results.txt" || true)
grep -v '^ok ' "$work/results.txt" || true
mkdir -p "$build/reliability"
echo "damaged-data: $total cases, $passed passed" | tee "$build/reliability/damaged-data.txt"
[ "$total" -gt 0 ] && [ "$passed" -eq "$total" ]
