#!/usr/bin/env bash
# Start-up of the program against a bare Qt Widgets window, on Xvfb and on the
# offscreen platform. Each probe reports the time from its launch to its main
# window shown with the event loop idle, and its peak resident memory up to
# then (VmHWM). The probes run RUNS times each, interleaved, in a rotating
# order. A third probe, the bare window with one label, shows what drawing any
# text costs.
#
#   bench/startup.sh [BUILD_FOLDER [RUNS]]     (defaults: build-bench, 31)
set -euo pipefail

build=${1:-build-bench}
runs=${2:-31}
names=(program bare label)
probes=("$build/bench/wyrmholt_startup_probe" "$build/bench/bare_startup_probe" "$build/bench/label_startup_probe")

# One run: prints "<round> <name> <microseconds> <KiB>". The launch time is taken in
# the child right before exec, so loading the binary and its libraries counts.
launch() {
    local round=$1 name=$2 probe=$3 report
    report=$(export WYRMHOLT_PROBE_LAUNCH_US=${EPOCHREALTIME//[.,]/}; exec "$probe") \
        || { echo "$probe failed" >&2; exit 1; }
    [[ $report =~ startup_us=([0-9]+)\ peak_kib=([0-9]+) ]] || { echo "no report from $probe" >&2; exit 1; }
    echo "$round $name ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Every run on the platform that the environment names; a first round warms
# the file cache and is not counted.
series() {
    local i k p
    for p in 0 1 2; do launch 0 "${names[p]}" "${probes[p]}" >/dev/null; done
    for ((i = 1; i <= runs; ++i)); do
        for k in 0 1 2; do
            p=$(((i + k) % 3))
            launch "$i" "${names[p]}" "${probes[p]}"
        done
    done
}

# Medians of each probe, and the ratios of the program to each yardstick
# taken round by round (the three ran next to each other), as median with the
# 25th to 75th percentile.
summarise() {
    local platform=$1 samples=$2
    awk -v platform="$platform" -v runs="$runs" '
        function quantile(list, count, q,    sorted, i, j, t, at, below) {
            for (i = 1; i <= count; ++i) sorted[i] = list[i]
            for (i = 2; i <= count; ++i)
                for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
            at = 1 + q * (count - 1); below = int(at)
            return sorted[below] + (at - below) * (sorted[below + (below < count)] - sorted[below])
        }
        function ratioRow(label, times, peaks, count) {
            printf "  %-26s %6.2f (%.2f-%.2f) %8.2f (%.2f-%.2f)\n", label,
                quantile(times, count, 0.5), quantile(times, count, 0.25), quantile(times, count, 0.75),
                quantile(peaks, count, 0.5), quantile(peaks, count, 0.25), quantile(peaks, count, 0.75)
        }
        { time[$2, $1] = $3; peak[$2, $1] = $4; rounds[$1] = 1 }
        END {
            n = 0
            for (r in rounds) {
                ++n
                tl[n] = time["program", r] / time["label", r]; ml[n] = peak["program", r] / peak["label", r]
                tb[n] = time["program", r] / time["bare", r]; mb[n] = peak["program", r] / peak["bare", r]
            }
            printf "%s, %d alternating runs each\n", platform, runs
            printf "  %-26s %8s %10s\n", "medians", "time ms", "peak MiB"
            split("program bare label", names, " ")
            split("program|bare window|bare window + label", labels, "|")
            for (k = 1; k <= 3; ++k) {
                i = 0
                for (r in rounds) { ++i; tt[i] = time[names[k], r]; mm[i] = peak[names[k], r] }
                printf "  %-26s %8.1f %10.1f\n", labels[k], quantile(tt, n, 0.5) / 1000, quantile(mm, n, 0.5) / 1024
            }
            printf "  %-26s %21s %21s\n", "ratio per run", "time (p25-p75)", "peak (p25-p75)"
            ratioRow("program / window + label", tl, ml, n)
            ratioRow("program / bare window", tb, mb, n)
        }' "$samples"
}

if [[ ${STARTUP_SERIES_ONLY:-} == 1 ]]; then
    series
    exit
fi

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
QT_QPA_PLATFORM=xcb STARTUP_SERIES_ONLY=1 xvfb-run "${xvfb_server[@]}" -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" \
    >"$scratch/xvfb"
QT_QPA_PLATFORM=offscreen STARTUP_SERIES_ONLY=1 "$0" "$build" "$runs" >"$scratch/offscreen"

summarise Xvfb "$scratch/xvfb"
summarise offscreen "$scratch/offscreen"
