#!/usr/bin/env bash
# Start-up of the program against its floors, on Xvfb and on the offscreen
# platform. Each probe reports the time from its launch to its main window
# shown with the event loop idle, and its peak resident memory up to then
# (VmHWM). The probes run RUNS times each, interleaved, in a rotating order.
# The floors: the plain-widget floor (the program's five windows built plainly,
# bench/PlainWindows.h, linking Qt's print support as a Qt program that prints
# does), the same floor without print support, the bare window with one label
# (what drawing any text costs) and the bare window. Then, on Xvfb and under callgrind, the
# instructions each probe runs up to its first map request (xcb_map_window),
# which do not depend on the machine's load: INSTRUCTION_RUNS rounds, rotating
# as well.
#
#   bench/startup.sh [BUILD_FOLDER [RUNS [INSTRUCTION_RUNS]]]     (defaults: build-bench, 31, 3)
set -euo pipefail

build=${1:-build-bench}
runs=${2:-31}
instruction_runs=${3:-3}
names=(program bare label plain unprinting)
probes=("$build/bench/wyrmholt_startup_probe" "$build/bench/bare_startup_probe" "$build/bench/label_startup_probe"
    "$build/bench/plain_widget_startup_probe" "$build/bench/plain_widget_unprinting_startup_probe")

# One run: prints "<round> <name> <microseconds> <KiB>". The launch time is taken in
# the child right before exec, so loading the binary and its libraries counts.
launch() {
    local round=$1 name=$2 probe=$3 report
    report=$(export WYRMHOLT_PROBE_LAUNCH_US=${EPOCHREALTIME//[.,]/}; exec "$probe") \
        || { echo "$probe failed" >&2; exit 1; }
    [[ $report =~ startup_us=([0-9]+)\ peak_kib=([0-9]+) ]] || { echo "no report from $probe" >&2; exit 1; }
    echo "$round $name ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# One run under callgrind: prints "<round> <name> <instructions>", counted up
# to the first map request. The dumps go to STARTUP_DUMPS.
count() {
    local round=$1 name=$2 probe=$3 dumps
    WYRMHOLT_PROBE_LAUNCH_US=0 valgrind --tool=callgrind --dump-before=xcb_map_window \
        --callgrind-out-file="$STARTUP_DUMPS/$name.$round.%p" "$probe" >/dev/null 2>&1 \
        || { echo "$probe failed under callgrind" >&2; exit 1; }
    # The first dump of the probe's own process; a child it forks dumps no map.
    dumps=("$STARTUP_DUMPS/$name.$round".*.1)
    [[ ${#dumps[@]} == 1 && -f ${dumps[0]} ]] || { echo "$probe made no map request" >&2; exit 1; }
    echo "$round $name $(awk '/^totals:/ { print $2 }' "${dumps[0]}")"
}

# Every run, with `measure`, on the platform that the environment names; a
# first round warms the file cache and is not counted.
series() {
    local measure=$1 rounds=$2 i k p count=${#probes[@]}
    for ((p = 0; p < count; ++p)); do "$measure" 0 "${names[p]}" "${probes[p]}" >/dev/null; done
    for ((i = 1; i <= rounds; ++i)); do
        for ((k = 0; k < count; ++k)); do
            p=$(((i + k) % count))
            "$measure" "$i" "${names[p]}" "${probes[p]}"
        done
    done
}

# The instructions of each probe, and the ratios of the program to the
# plain-widget floor with and without print support and of that floor to the
# window with one label, round by round, as median with the smallest and
# largest.
summariseInstructions() {
    awk -v runs="$instruction_runs" "$quantile"'
        function row(label, list, count, scale, format) {
            printf "  %-36s " format " (" format "-" format ")\n", label, quantile(list, count, 0.5) / scale,
                quantile(list, count, 0) / scale, quantile(list, count, 1) / scale
        }
        { count[$2, $1] = $3; rounds[$1] = 1 }
        END {
            printf "Instructions to the first map request (callgrind, Xvfb), %d alternating runs each\n", runs
            printf "  %-36s %s\n", "medians", "millions (min-max)"
            split("program plain unprinting label bare", names, " ")
            split("program|plain-widget floor|floor without print support|bare window + label|bare window", labels, "|")
            for (k = 1; k <= 5; ++k) {
                n = 0
                for (r in rounds) list[++n] = count[names[k], r]
                row(labels[k], list, n, 1e6, "%.2f")
            }
            printf "  %-36s %s\n", "ratio per run", "(min-max)"
            n = 0
            for (r in rounds) {
                ++n
                tp[n] = count["program", r] / count["plain", r]; tu[n] = count["program", r] / count["unprinting", r]
                tf[n] = count["plain", r] / count["label", r]
            }
            row("program / plain-widget floor", tp, n, 1, "%.3f")
            row("program / floor without printing", tu, n, 1, "%.3f")
            row("plain-widget floor / label", tf, n, 1, "%.3f")
        }' "$1"
}

# The q-quantile of the first count values of list, interpolated, for awk.
quantile='
    function quantile(list, count, q,    sorted, i, j, t, at, below) {
        for (i = 1; i <= count; ++i) sorted[i] = list[i]
        for (i = 2; i <= count; ++i)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
        at = 1 + q * (count - 1); below = int(at)
        return sorted[below] + (at - below) * (sorted[below + (below < count)] - sorted[below])
    }'

# Medians of each probe, and the ratios of the program to each floor and of
# the plain-widget floor to the window with one label, taken round by round
# (the probes ran next to each other), as median with the 25th to 75th
# percentile.
summarise() {
    local platform=$1 samples=$2
    awk -v platform="$platform" -v runs="$runs" "$quantile"'
        function ratioRow(label, times, peaks, count) {
            printf "  %-36s %6.3f (%.3f-%.3f) %6.3f (%.3f-%.3f)\n", label,
                quantile(times, count, 0.5), quantile(times, count, 0.25), quantile(times, count, 0.75),
                quantile(peaks, count, 0.5), quantile(peaks, count, 0.25), quantile(peaks, count, 0.75)
        }
        { time[$2, $1] = $3; peak[$2, $1] = $4; rounds[$1] = 1 }
        END {
            n = 0
            for (r in rounds) {
                ++n
                tp[n] = time["program", r] / time["plain", r]; mp[n] = peak["program", r] / peak["plain", r]
                tu[n] = time["program", r] / time["unprinting", r]; mu[n] = peak["program", r] / peak["unprinting", r]
                tf[n] = time["plain", r] / time["label", r]; mf[n] = peak["plain", r] / peak["label", r]
                tl[n] = time["program", r] / time["label", r]; ml[n] = peak["program", r] / peak["label", r]
                tb[n] = time["program", r] / time["bare", r]; mb[n] = peak["program", r] / peak["bare", r]
            }
            printf "%s, %d alternating runs each\n", platform, runs
            printf "  %-36s %8s %10s\n", "medians", "time ms", "peak MiB"
            split("program plain unprinting label bare", names, " ")
            split("program|plain-widget floor|floor without print support|bare window + label|bare window", labels, "|")
            for (k = 1; k <= 5; ++k) {
                i = 0
                for (r in rounds) { ++i; tt[i] = time[names[k], r]; mm[i] = peak[names[k], r] }
                printf "  %-36s %8.1f %10.1f\n", labels[k], quantile(tt, n, 0.5) / 1000, quantile(mm, n, 0.5) / 1024
            }
            printf "  %-36s %21s %21s\n", "ratio per run", "time (p25-p75)", "peak (p25-p75)"
            ratioRow("program / plain-widget floor", tp, mp, n)
            ratioRow("program / floor without printing", tu, mu, n)
            ratioRow("plain-widget floor / label", tf, mf, n)
            ratioRow("program / window + label", tl, ml, n)
            ratioRow("program / bare window", tb, mb, n)
        }' "$samples"
}

case ${STARTUP_SERIES_ONLY:-} in
time) series launch "$runs"; exit ;;
instructions) series count "$instruction_runs"; exit ;;
esac

for probe in "${probes[@]}"; do
    [[ -x $probe ]] || { echo "$probe is missing: build the benchmarks with the bench preset" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime
# A home of its own, so that no run leaves caches or settings in the user's.
export HOME=$scratch/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME"

# WYRMHOLT_XVFB_SERVER picks the X display number; otherwise a free one.
xvfb_server=(-a)
[[ -n ${WYRMHOLT_XVFB_SERVER:-} ]] && xvfb_server=(-n "$WYRMHOLT_XVFB_SERVER")
xvfb() {
    QT_QPA_PLATFORM=xcb xvfb-run "${xvfb_server[@]}" -s "-screen 0 1280x1024x24" "$@"
}
STARTUP_SERIES_ONLY=time xvfb "$0" "$build" "$runs" >"$scratch/xvfb"
QT_QPA_PLATFORM=offscreen STARTUP_SERIES_ONLY=time "$0" "$build" "$runs" >"$scratch/offscreen"
mkdir "$scratch/dumps"
STARTUP_SERIES_ONLY=instructions STARTUP_DUMPS=$scratch/dumps xvfb "$0" "$build" "$runs" "$instruction_runs" \
    >"$scratch/instructions"

summarise Xvfb "$scratch/xvfb"
summarise offscreen "$scratch/offscreen"
summariseInstructions "$scratch/instructions"
