#!/usr/bin/env bash
# Fuzzes the readers of outside bytes with libFuzzer (clang, ASan + UBSan), with the decoding
# libraries built instrumented too (tools/fuzz-libs.sh, cached in build/fuzz/libs).
# Usage: tools/fuzz.sh TARGET|all SECONDS [PARALLEL]
#   TARGET: image wave ogg font highscore phrases script settings; all runs every one, PARALLEL at a time.
# Corpora grow in build/fuzz/corpus/TARGET, seeded from tests/fuzz/seeds and the generated data
# of any build (VORTANE_STAGE=DIR picks one). Crashing inputs (crash-, leak-, timeout-, oom-)
# land in build/fuzz/artifacts/TARGET; keep each, once fixed, in tests/fuzz/regressions/TARGET.
# libFuzzer also keeps inputs that merely ran slowly (slow-unit-): a loaded machine makes those,
# so they are listed but not counted. Each run adds a line to build/fuzz/results.tsv (time,
# target, seconds, executions, crashes, corpus size, edges covered, processor seconds).
# VORTANE_FUZZ_SEED=N fixes libFuzzer's seed (the test command's short runs use one, so they
# repeat; the long runs take a new seed each time). Exits non-zero when any run found a crash.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(image wave ogg font highscore phrases script settings)
which=${1:?usage: fuzz.sh TARGET|all SECONDS [PARALLEL]}
seconds=${2:?usage: fuzz.sh TARGET|all SECONDS [PARALLEL]}
parallel=${3:-$(( ($(nproc) + 1) / 2 ))}
build="$root/build/fuzz"

bash "$root/tools/fuzz-libs.sh" "$build/libs"
# pkg-config finds the instrumented libraries first, and --static lists what each needs in turn
# (libpng and FreeType need zlib). A tree configured against Debian's libraries starts afresh.
export PKG_CONFIG_PATH="$build/libs/prefix/lib/pkgconfig"
grep -qs '^PKG_CONFIG_ARGN:.*--static' "$build/CMakeCache.txt" || rm -f "$build/CMakeCache.txt"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORTANE_FUZZ=ON -DVORTANE_BENCH=OFF -DPKG_CONFIG_ARGN=--static >/dev/null
cmake --build "$build" --target vortane_fuzzers >/dev/null

stage=${VORTANE_STAGE:-}
if [ -z "$stage" ]; then
    for candidate in "$root"/build/{asan,dbg,rel,tsan}/stage; do
        [ -d "$candidate/data" ] && { stage=$candidate; break; }
    done
fi

# Data files that seed a target, small enough that each run stays quick.
stage_seeds() {
    [ -n "$stage" ] || return 0
    case $1 in
    image) find "$stage/data/gfx" -maxdepth 1 \( -name '*.tga' -o -name '*.png' \) -size -130k ;;
    ogg) find "$stage/data/sfx" -name '*.ogg' -size -64k ;;
    font) find "$stage/data/gfx/fonts" -name '*.ttf' ;;
    phrases) echo "$stage/violentphrases.txt" ;;
    esac
}

# The faults a run left behind (slow units are not faults).
count_faults() {
    find "$1" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l
}

max_len() {
    case $1 in
    image) echo 131072 ;;
    ogg) echo 65536 ;;
    font) echo 200000 ;;
    highscore) echo 256 ;;
    *) echo 4096 ;;
    esac
}

run_target() {
    local target=$1 corpus="$build/corpus/$1" artifacts="$build/artifacts/$1"
    local log="$build/logs/$1-$(date +%Y%m%d-%H%M%S)-$$.log" started
    started=$(date +%s)
    mkdir -p "$corpus" "$artifacts" "$build/logs"
    cp -n "$root/tests/fuzz/seeds/$target/"* "$corpus/" 2>/dev/null || true
    [ "$target" = script ] && cp -n "$root/tests/replay/game.script" "$corpus/" 2>/dev/null
    stage_seeds "$target" | while read -r file; do [ -f "$file" ] && cp -n "$file" "$corpus/"; done
    local before
    before=$(count_faults "$artifacts")
    set +e
    # The processor seconds it had go in the last line of the log (a loaded machine gives less
    # than the seconds asked for).
    local TIMEFORMAT='cpu %U %S'
    { time ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=20 \
        -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        ${VORTANE_FUZZ_SEED:+-seed="$VORTANE_FUZZ_SEED"} \
        "$corpus" >"$log" 2>&1; } 2>>"$log"
    local status=$?
    set -e
    local execs crashes edges cpu
    cpu=$(awk '/^cpu / { printf "%d", $2 + $3 }' "$log")
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    # The edges reached, in the libraries as well as in the game's code.
    edges=$(sed -n 's/^#[0-9]*.* cov: \([0-9]*\) .*/\1/p' "$log" | tail -1)
    crashes=$(( $(count_faults "$artifacts") - before ))
    [ $status -ne 0 ] && [ $crashes -eq 0 ] && crashes=1
    # The seconds it really ran: a crash ends a run early.
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date +%s)" "$target" "$(( $(date +%s) - started ))" "${execs:-0}" \
        "$crashes" "$(find "$corpus" -type f | wc -l)" "${edges:-0}" "${cpu:-0}" >>"$build/results.tsv"
    printf 'fuzz %-9s %5ss (%5s s cpu)  %10s runs  %6s edges  %s crashes  %s slow  (log %s)\n' "$target" \
        "$(( $(date +%s) - started ))" "${cpu:-0}" "${execs:-0}" "${edges:-0}" "$crashes" \
        "$(find "$artifacts" -name 'slow-unit-*' | wc -l)" "$log"
    return $(( crashes > 0 ))
}

if [ "$which" = all ]; then
    selected=("${targets[@]}")
else
    selected=("$which")
fi
[ -n "$stage" ] || echo "fuzz: no build's data found to seed from; using the hand-made seeds only"
status=0
pids=()
for target in "${selected[@]}"; do
    [ -x "$build/fuzz/fuzz_$target" ] || { echo "fuzz: no target $target" >&2; exit 2; }
    run_target "$target" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$parallel" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
