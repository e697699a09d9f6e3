#!/usr/bin/env bash
# Prints the reliability figures: fuzz executions and crashes per target, damaged-data cases,
# kills survived by the high-score save, and the sanitizer and valgrind results, as the last
# runs of the test command, tools/fuzz.sh and the hardening tests recorded them.
# Usage: tools/reliability.sh [--run [FUZZ_SECONDS]]
#   --run first runs the hardening checks themselves (fuzzing each target FUZZ_SECONDS, 60 by
#   default, the damaged-data, kill and limit tests under ASan, the audio stress test under
#   ThreadSanitizer and the memcheck game), then prints.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

run_checks() {
    local seconds=$1 asan="$root/build/asan" tsan="$root/build/tsan" plain="$root/build/plain"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 SDL_AUDIODRIVER=dummy
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_SANITIZE=ON >/dev/null &&
        cmake --build "$asan" -j "$jobs" --target vortane-sim vortane-save-loop vortane_data vortane_unit_tests \
            vortane_fuzz_replay_tests >/dev/null || return 1
    cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_TSAN=ON -DVORTANE_BENCH=OFF >/dev/null &&
        cmake --build "$tsan" -j "$jobs" --target vortane_audio_tests >/dev/null || return 1
    cmake -S "$root" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF \
        >/dev/null && cmake --build "$plain" -j "$jobs" --target vortane-sim >/dev/null || return 1
    mkdir -p "$asan/reliability" "$tsan/reliability"
    (cd "$asan" && ctest -j "$jobs" --timeout 900 -R 'damaged|durable|Limits|FuzzReplay') \
        >"$asan/reliability/ctest-asan.txt" 2>&1
    (cd "$tsan" && ctest --timeout 900 -R 'AudioStress') >"$tsan/reliability/ctest-tsan.txt" 2>&1
    bash "$root/tests/hardening/memcheck.sh" "$plain" "$root" "$asan/stage" >/dev/null 2>&1
    VORTANE_STAGE="$asan/stage" bash "$root/tools/fuzz.sh" all "$seconds" "$jobs" >/dev/null
    return 0
}

if [ "${1:-}" = --run ]; then
    run_checks "${2:-60}" || echo "reliability: a build failed; the figures below are older" >&2
fi

echo "== Fuzzing (libFuzzer with ASan + UBSan; every run of tools/fuzz.sh)"
results="$root/build/fuzz/results.tsv"
printf '%-10s %5s %9s %14s %8s %10s %7s %6s %5s\n' target runs seconds executions crashes longest corpus kept open
for target in image wave ogg font highscore phrases script settings; do
    kept=$(find "$root/tests/fuzz/regressions/$target" -type f 2>/dev/null | wc -l)
    open=$(find "$root/build/fuzz/artifacts/$target" -type f \( -name 'crash-*' -o -name 'leak-*' \
        -o -name 'timeout-*' -o -name 'oom-*' \) 2>/dev/null | wc -l)
    if [ -f "$results" ]; then
        awk -F'\t' -v t="$target" '$2 == t { runs++; secs += $3; execs += $4; crashes += $5;
                if ($3 > longest) longest = $3; corpus = $6 }
            END { printf "%d %d %d %d %d %d", runs, secs, execs, crashes, longest, corpus }' "$results"
    else
        printf '0 0 0 0 0 0'
    fi | { read -r runs secs execs crashes longest corpus
        printf '%-10s %5d %9d %14d %8d %9ds %7d %6d %5d\n' "$target" "$runs" "$secs" "$execs" "$crashes" \
            "$longest" "$corpus" "$kept" "$open"; }
done
echo "(crashes: found over all runs; kept: regression inputs the unit tests replay; open: not yet fixed)"

echo "== Damaged data, durable save, memcheck"
for name in damaged-data durable-highscore memcheck; do
    record=$(ls -t "$root"/build/*/reliability/$name.txt 2>/dev/null | head -1)
    if [ -n "$record" ]; then
        echo "$(cat "$record")   [$(basename "$(dirname "$(dirname "$record")")"), $(date -r "$record" '+%F %T')]"
    else
        echo "$name: not run yet"
    fi
done

echo "== Sanitizers (last recorded CTest runs)"
for kind in asan tsan; do
    record="$root/build/$kind/reliability/ctest-$kind.txt"
    if [ -f "$record" ]; then
        summary=$(grep -E 'tests passed' "$record" | tail -1)
        reports=$(grep -cE 'runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer|WARNING: ThreadSanitizer' "$record")
        echo "$kind: ${summary:-no summary}; sanitizer reports: $reports   [$(date -r "$record" '+%F %T')]"
    else
        echo "$kind: not run yet"
    fi
done
