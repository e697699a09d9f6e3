#!/usr/bin/env bash
# The benchmarks behind one command: installs what is missing, builds the release build, runs
# every benchmark (the real-kit ones under a virtual display), prints one table of the figures
# against their goals and writes the chart of the tick and draw cost to build/release/.
# Each figure is a median of several runs (VORTANE_BENCH_RUNS, default 5).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"

build="$root/build/release"
runs=${VORTANE_BENCH_RUNS:-5}
soak_minutes=${VORTANE_BENCH_SOAK_MINUTES:-10}
results="$build/bench-results"
chart="$build/bench-chart.png"
mkdir -p "$results"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# A part that does not build leaves its rows empty; the others still run.
if ! cmake --build "$build" -j "$(nproc)" -- -k 0 >"$results/build.log" 2>&1; then
    echo "bench: parts of the release build failed, see $results/build.log" >&2
fi

# Everything here shares the machine with whatever else runs: the table says how busy it was.
load_before=$(cut -d' ' -f1 /proc/loadavg)

source "$root/tools/virtual-display.sh"
start_virtual_display
export SDL_AUDIODRIVER=dummy

table="$results/table.tsv"
: >"$table"
# row FIGURE MEASURED GOAL VERDICT
row() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"$table"; }
missing() { row "$1" "not measured: $2" "$3" "-"; }
# verdict VALUE OP LIMIT: "met" or "MISSED"
verdict() { awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN { ok = op == "<" ? v < l : v >= l; print ok ? "met" : "MISSED" }'; }
median() { sort -g | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)] }'; }
# run NAME COMMAND...: the output kept in the results; false when the program is missing or fails
run() {
    local name=$1
    shift
    [ -x "$1" ] || return 1
    "$@" >"$results/$name.txt" 2>&1
}

# --- A tick and its draw submission, headless, against the enemies on the field -------------
if run tick "$build/bench/bench_tick" --runs "$runs" --csv "$results/tick.csv" 1 20 60 100 200 300 400 600 800 1000; then
    for wave in 1 20 60 200 1000; do
        IFS=, read -r _ enemies tick draw < <(grep "^$wave," "$results/tick.csv") || continue
        total=$(awk -v t="$tick" -v d="$draw" 'BEGIN { printf "%.0f", t + d }')
        share=$(awk -v s="$total" 'BEGIN { printf "%.1f", 100 * s / (1e6 / 60) }')
        goal="-" met="-"
        case $wave in
        200) goal="< 1000 us" met=$(verdict "$total" "<" 1000) ;;
        1000) goal="< 5000 us" met=$(verdict "$total" "<" 5000) ;;
        esac
        row "tick + draw, wave $wave ($enemies enemies)" "$total us ($share % of 16.7 ms; tick $tick, draw $draw)" "$goal" "$met"
    done
    "$build/tools/vortane-benchchart" "$results/tick.csv" "$chart" || echo "bench: no chart" >&2
else
    missing "tick + draw" "bench_tick failed" "< 1000 us at 200, < 5000 us at 1000"
fi

# --- The real game's heaviest frames and the kit against plain SDL_Renderer calls ------------
if run game "$build/bench/bench_sdl_game" --runs "$runs"; then
    line=$(grep 'frames per second unpaced' "$results/game.txt")
    fps=$(sed -n 's/^\([0-9.]*\) frames per second unpaced.*/\1/p' <<<"$line")
    work=$(sed -n 's/.*frame work \([0-9.]*\) ms.*/\1/p' <<<"$line")
    row "game frames, wave 60 + fog + bomb (Xvfb, llvmpipe)" "$fps fps unpaced ($work ms a frame)" "-" "-"
else
    missing "game frames, wave 60 + fog + bomb" "bench_sdl_game missing or failed" "-"
fi
if run draw "$build/bench/bench_sdl_draw"; then
    ratio=$(sed -n 's|^ratio kit/plain \([0-9.]*\) (goal.*|\1|p' "$results/draw.txt")
    kit=$(sed -n 's|^kit *\([0-9.]*\) frames/s.*|\1|p' "$results/draw.txt")
    plain=$(sed -n 's|^plain *\([0-9.]*\) frames/s.*|\1|p' "$results/draw.txt")
    row "kit / plain SDL_Renderer, heavy scene (Xvfb, llvmpipe)" "${ratio:-?} (kit $kit fps, plain $plain fps)" ">= 1.0" "$(verdict "${ratio:-0}" ">=" 1.0)"
else
    missing "kit / plain SDL_Renderer" "bench_sdl_draw missing or failed" ">= 1.0"
fi

# --- Start-up ---------------------------------------------------------------------------------
if run startup "$build/bench/bench_sdl_startup" --runs "$runs"; then
    first=$(sed -n 's/^process start to first presented frame: \([0-9.]*\) ms.*/\1/p' "$results/startup.txt")
    newgame=$(sed -n 's/^New Game click to first game frame: \([0-9.]*\) ms.*/\1/p' "$results/startup.txt")
    row "start-up to the first presented frame" "$first ms" "< 200 ms" "$(verdict "$first" "<" 200)"
    row "New Game click to the first game frame" "$newgame ms (two blocking fades)" "-" "-"
else
    missing "start-up" "bench_sdl_startup missing or failed" "< 200 ms"
fi

# --- Memory over a long autopilot game ----------------------------------------------------------
# The real game on the real kit with the autopilot playing, its memory sampled every second:
# the peak of all resident memory, and of the memory that is the game's own (anonymous: heap,
# pictures, sounds) as against the shared libraries' pages (the software GL's compiler).
status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || true; }
if [ -x "$build/stage/vortane-demo" ]; then
    "$build/stage/vortane-demo" --seconds "$((soak_minutes * 60))" --seed 1 >"$results/demo.txt" 2>&1 &
    demo=$!
    peak_anon=0 peak_total=0
    while kill -0 "$demo" 2>/dev/null; do
        anon=$(status_kb "$demo" RssAnon)
        total=$(status_kb "$demo" VmHWM)
        [ -n "$anon" ] && [ "$anon" -gt "$peak_anon" ] && peak_anon=$anon
        [ -n "$total" ] && peak_total=$total
        sleep 1
    done
    if wait "$demo"; then
        mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
        row "peak memory, $soak_minutes-minute autopilot game, real kit: the game's own" "$(mb "$peak_anon") MB anonymous" "< 64 MB" "$(verdict "$(mb "$peak_anon")" "<" 64)"
        row "  all resident, shared libraries' pages included" "$(mb "$peak_total") MB" "< 64 MB" "$(verdict "$(mb "$peak_total")" "<" 64)"
    else
        missing "peak memory, autopilot game, real kit" "vortane-demo failed (see demo.txt)" "< 64 MB"
    fi
else
    missing "peak memory, autopilot game, real kit" "vortane-demo missing" "< 64 MB"
fi
soak_data=$(mktemp -d)
trap 'rm -rf "$soak_data"; kill $VORTANE_OPENBOX_PID $VORTANE_XVFB_PID 2>/dev/null || true' EXIT
for entry in "$build"/stage/data "$build"/stage/*.txt; do
    [ -e "$entry" ] && ln -s "$entry" "$soak_data/"
done
if run soak "$build/tools/vortane-soak" --data "$soak_data" --minutes "$soak_minutes"; then
    peak=$(sed -n 's/^soak: peak resident memory \([0-9.]*\) MB.*/\1/p' "$results/soak.txt")
    row "peak resident memory, $soak_minutes-minute autopilot game, headless kit" "$peak MB" "< 64 MB" "$(verdict "$peak" "<" 64)"
else
    missing "peak resident memory, autopilot game, headless" "vortane-soak missing or failed" "< 64 MB"
fi

# --- Sound --------------------------------------------------------------------------------------
streaming=()
for i in $(seq "$runs"); do
    run "sound-$i" "$build/bench/bench_sdl_sound" || break
    streaming+=("$(sed -n 's/^music ([^)]*): \([0-9.]*\) % of a core while streaming.*/\1/p' "$results/sound-$i.txt")")
done
if [ ${#streaming[@]} -gt 0 ] && [ -n "${streaming[0]}" ]; then
    share=$(printf '%s\n' "${streaming[@]}" | median)
    latency=$(sed -n 's/^output latency: device buffer \([0-9]*\) frames = \([0-9.]*\) ms.*/\1 frames = \2 ms/p' "$results/sound-1.txt")
    frames=${latency%% *}
    row "music streaming, share of one core" "$share %" "< 2 %" "$(verdict "$share" "<" 2)"
    row "audio output latency (device buffer)" "$latency" "<= 1024 frames" "$(verdict "${frames:-99999}" "<" 1025)"
else
    missing "music streaming and latency" "bench_sdl_sound missing or failed" "< 2 %"
fi

# --- The data generator, on every core and on two -----------------------------------------------
font=/usr/share/fonts/truetype/play/Play-Regular.ttf
licence=/usr/share/doc/fonts-play/copyright
out="$results/datagen"
# datagen_seconds [PREFIX...]: the median wall time of the generator's runs; empty if one failed
datagen_seconds() {
    local seconds=() start i
    for i in $(seq "$runs"); do
        rm -rf "$out" && mkdir -p "$out"
        start=$(date +%s.%N)
        "$@" "$build/tools/datagen/vortane-datagen" "$out" "$font" "$licence" >"$results/datagen.txt" 2>&1 || return 0
        seconds+=("$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')")
    done
    printf '%s\n' "${seconds[@]}" | median
}
took=$(datagen_seconds)
took2=$(datagen_seconds taskset -c 0,1)
if [ -n "$took" ] && [ -f "$out/violentphrases.txt" ]; then
    bytes=$(du -sb "$out/data" "$out/violentphrases.txt" | awk '{ s += $1 } END { print s }')
    files=$(find "$out/data" "$out/violentphrases.txt" -type f | wc -l)
    row "data generator run time, $(nproc) cores" "$took s" "-" "-"
    row "data generator run time, 2 cores" "${took2:-?} s" "< 30 s" "$(verdict "${took2:-99}" "<" 30)"
    row "data set size" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1048576 }') in $files files" "-" "-"
else
    missing "data generator" "vortane-datagen missing or failed" "< 30 s"
fi
rm -rf "$out"

echo
echo "Vortane benchmarks (release build, median of $runs runs; raw output in $results)"
echo "machine: $(nproc) cores, load average $load_before before and $(cut -d' ' -f1 /proc/loadavg) after"
{
    printf 'Figure\tMeasured\tGoal\tMet\n'
    cat "$table"
} | awk -F'\t' '{ for (i = 1; i <= NF; ++i) { cell[NR, i] = $i; if (length($i) > width[i]) width[i] = length($i) } }
    END { for (r = 1; r <= NR; ++r) { for (i = 1; i <= 4; ++i) printf "%-*s  ", width[i], cell[r, i]; print "" } }'
[ -f "$chart" ] && echo "chart: $chart"
exit 0
