#!/usr/bin/env bash
# The benchmarks behind one command: installs what is missing, builds the release build, runs
# every benchmark (the real-kit ones under a virtual display), prints one table of the figures
# against their goals (the real-kit figures also with two cores, taskset -c 0,1) and writes the
# chart of the tick and draw cost and of a real game's frame intervals to build/release/.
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
# run_two NAME COMMAND...: the same with the program held to two cores
run_two() {
    local name=$1
    shift
    [ -x "$1" ] || return 1
    taskset -c 0,1 "$@" >"$results/$name.txt" 2>&1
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
# draw_figure FILE KEY: a number from the draw benchmark's output
draw_figure() { sed -n "s|^$2 *\([0-9.]*\).*|\1|p" "$1"; }
if run draw "$build/bench/bench_sdl_draw" && run_two draw-2 "$build/bench/bench_sdl_draw"; then
    d=$results/draw.txt d2=$results/draw-2.txt
    ratio=$(draw_figure "$d" "ratio kit/plain") kept=$(draw_figure "$d" "ratio kit/plain with the frame kept")
    row "kit / plain SDL_Renderer drawing straight to the window, heavy scene" \
        "$ratio (kit $(draw_figure "$d" kit) fps, plain $(draw_figure "$d" plain) fps); 2 cores $(draw_figure "$d2" "ratio kit/plain")" \
        ">= 1.5" "$(verdict "${ratio:-0}" ">=" 1.5)"
    row "kit / plain, like for like (plain keeps its frame in a canvas and copies it)" \
        "$kept (plain $(draw_figure "$d" "plain, frame kept") fps); 2 cores $(draw_figure "$d2" "ratio kit/plain with the frame kept")" \
        ">= 1.7" "$(verdict "${kept:-0}" ">=" 1.7)"
else
    missing "kit / plain SDL_Renderer" "bench_sdl_draw missing or failed" ">= 1.5"
fi

# --- Instructions per sprite, the kit against SDL_RenderCopyExF from separate textures ---------
# callgrind counts everything, the software GL included (on the calling thread alone); two runs
# of each kind differ only in the sprites drawn, so their difference is what the sprites cost.
# The sprites are drawn 4 pixels wide: their pixels cost both ways the same, and would hide the
# cost of a sprite itself.
callgrind_total() {
    local out="$results/callgrind.out"
    LP_NUM_THREADS=0 valgrind --tool=callgrind --smc-check=all --callgrind-out-file="$out" \
        "$build/bench/bench_sdl_draw" "$@" >/dev/null 2>&1 || return 0
    awk '/^summary:/ { print $2 }' "$out"
    rm -f "$out"
}
per_sprite() {
    local frames=10 sprites=1000 many few
    many=$(callgrind_total --only "$1" --sprites "$sprites" --frames "$frames" --size 4)
    few=$(callgrind_total --only "$1" --sprites 1 --frames "$frames" --size 4)
    [ -n "$many" ] && [ -n "$few" ] && awk -v m="$many" -v f="$few" -v n="$sprites" -v k="$frames" \
        'BEGIN { printf "%.0f", (m - f) / ((n - 1) * k) }'
}
if command -v valgrind >/dev/null && [ -x "$build/bench/bench_sdl_draw" ]; then
    kit_ir=$(per_sprite kit) plain_ir=$(per_sprite plain)
    if [ -n "$kit_ir" ] && [ -n "$plain_ir" ]; then
        ir_ratio=$(awk -v k="$kit_ir" -v p="$plain_ir" 'BEGIN { printf "%.2f", k / p }')
        row "instructions per sprite, kit / SDL_RenderCopyExF from separate textures (callgrind)" \
            "$ir_ratio ($kit_ir against $plain_ir)" "<= 0.3" "$(verdict "$ir_ratio" "<" 0.301)"
    else
        missing "instructions per sprite (callgrind)" "a callgrind run failed" "<= 0.3"
    fi
else
    missing "instructions per sprite (callgrind)" "valgrind or bench_sdl_draw missing" "<= 0.3"
fi

# --- Start-up ---------------------------------------------------------------------------------
# startup_figure FILE WHAT: the start-up benchmark's figures, as the sed expression WHAT finds them
startup_figure() { sed -n "$2" "$1"; }
first_at='s/^process start to first presented frame: \([0-9.]*\) ms.*/\1/p'
own_at="s/^the game's own share, renderer made to first presented frame: \([0-9.]*\) ms (bare program \([0-9.]*\) ms).*/\1 \2/p"
bare_at='s/^bare window, renderer and present: \([0-9.]*\) ms; ratio \([0-9.]*\).*/\1 \2/p'
if run startup "$build/bench/bench_sdl_startup" --runs "$runs" &&
    run_two startup-2 "$build/bench/bench_sdl_startup" --runs "$runs"; then
    s=$results/startup.txt s2=$results/startup-2.txt
    first=$(startup_figure "$s" "$first_at") own=$(startup_figure "$s" "$own_at") bare=$(startup_figure "$s" "$bare_at")
    own2=$(startup_figure "$s2" "$own_at") bare2=$(startup_figure "$s2" "$bare_at")
    newgame=$(sed -n 's/^New Game click to first game frame: \([0-9.]*\) ms.*/\1/p' "$s")
    row "start-up to the first presented frame" "$first ms; 2 cores $(startup_figure "$s2" "$first_at") ms" "< 200 ms" \
        "$(verdict "$first" "<" 200)"
    row "  the game's own share (after the renderer exists)" \
        "${own% *} ms (a bare program's renderer to present: ${own#* } ms); 2 cores ${own2% *} ms (${own2#* } ms)" \
        "< 15 ms" "$(verdict "${own% *}" "<" 15)"
    row "  against a bare SDL window + renderer + present" \
        "ratio ${bare#* } (bare ${bare% *} ms); 2 cores ${bare2#* }" "<= 1.1" "$(verdict "${bare#* }" "<" 1.101)"
    row "New Game click to the first game frame" "$newgame ms (two blocking fades)" "-" "-"
else
    missing "start-up" "bench_sdl_startup missing or failed" "< 200 ms"
fi

# --- The idle main menu: what resting costs ------------------------------------------------------
# The game itself, full screen on a 1024 x 768 display of its own, left at its main menu; its
# share of a core over ten seconds once the menu has faded in.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle_share() {
    (
        start_virtual_display 1024x768x24
        "$@" "$build/stage/vortane" >"$results/idle.txt" 2>&1 &
        local game=$! before after start
        sleep 5
        kill -0 "$game" 2>/dev/null || exit 0
        before=$(cpu_ticks "$game") start=$(date +%s.%N)
        sleep 10
        after=$(cpu_ticks "$game")
        awk -v b="$before" -v a="$after" -v s="$start" -v e="$(date +%s.%N)" -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "%.1f", 100 * (a - b) / hz / (e - s) }'
        kill -TERM "$game" 2>/dev/null
        wait "$game" || true
    )
}
if [ -x "$build/stage/vortane" ]; then
    idle=$(idle_share) idle2=$(idle_share taskset -c 0,1)
    if [ -n "$idle" ]; then
        row "idle main menu, 1024 x 768 full screen, share of a core" "$idle %; 2 cores ${idle2:-?} %" "<= 10 %" \
            "$(verdict "$idle" "<" 10.01)"
    else
        missing "idle main menu share of a core" "the game did not stay up (see idle.txt)" "<= 10 %"
    fi
else
    missing "idle main menu share of a core" "vortane missing" "<= 10 %"
fi

# --- Pacing: a real game without real vsync --------------------------------------------------------
# pacing FILE [PREFIX...]: "FPS P99 MAX" of a 30-second autopilot game, its pass intervals in
# FILE. A pass that holds a blocking fade (fifty frames of its own, over 0.8 s) is no frame
# interval and is left out.
pacing() {
    local file=$1
    shift
    "$@" "$build/stage/vortane-demo" --seconds 30 --seed 1 --intervals "$file" >"${file%.txt}.log" 2>&1 || return 0
    awk '$1 < 500' "$file" | sort -g |
        awk '{ a[NR] = $1; sum += $1 } END { if (NR) printf "%.2f %.1f %.1f", 1000 * NR / sum, a[int(NR * 0.99)], a[NR] }'
}
intervals="$results/intervals.txt"
if [ -x "$build/stage/vortane-demo" ]; then
    read -r fps p99 worst < <(pacing "$intervals"; echo) || true
    read -r fps2 p992 _ < <(pacing "$results/intervals-2.txt" taskset -c 0,1; echo) || true
    if [ -n "${fps:-}" ]; then
        fps_met=$(awk -v f="$fps" 'BEGIN { print (f >= 59.7 && f <= 60.3) ? "met" : "MISSED" }')
        row "game frame rate without real vsync (30 s autopilot game)" "$fps fps; 2 cores ${fps2:-?} fps" "60.0 +- 0.3" "$fps_met"
        row "  frame interval p99 (max)" "$p99 ms ($worst ms); 2 cores ${p992:-?} ms" "<= 18 ms" "$(verdict "$p99" "<" 18.001)"
    else
        missing "game frame rate and intervals" "vortane-demo failed (see intervals.log)" "60.0 +- 0.3 fps; <= 18 ms"
    fi
else
    missing "game frame rate and intervals" "vortane-demo missing" "60.0 +- 0.3 fps; <= 18 ms"
fi
if [ -f "$results/tick.csv" ]; then
    if [ -s "$intervals" ]; then
        "$build/tools/vortane-benchchart" "$results/tick.csv" "$chart" "$intervals" || echo "bench: no chart" >&2
    else
        "$build/tools/vortane-benchchart" "$results/tick.csv" "$chart" || echo "bench: no chart" >&2
    fi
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
