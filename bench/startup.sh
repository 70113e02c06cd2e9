#!/usr/bin/env bash
# Start-up of the program against a bare Qt Widgets window, on Xvfb and on the
# offscreen platform. Each probe reports the time from its launch to its main
# window shown with the event loop idle, and its peak resident memory up to
# then (VmHWM). The probes run RUNS times each, interleaved, in a rotating
# order. A third probe, the bare window with one label, shows what drawing any
# text costs.
#
#   bench/startup.sh [BUILD_FOLDER [RUNS]]     (defaults: build-bench, 30)
set -euo pipefail

build=${1:-build-bench}
runs=${2:-30}
names=(program bare label)
probes=("$build/bench/wyrmholt_startup_probe" "$build/bench/bare_startup_probe" "$build/bench/label_startup_probe")

# One run: prints "<name> <microseconds> <KiB>". The launch time is taken in
# the child right before exec, so loading the binary and its libraries counts.
launch() {
    local name=$1 probe=$2 report
    report=$(export WYRMHOLT_PROBE_LAUNCH_US=${EPOCHREALTIME//[.,]/}; exec "$probe") \
        || { echo "$probe failed" >&2; exit 1; }
    [[ $report =~ startup_us=([0-9]+)\ peak_kib=([0-9]+) ]] || { echo "no report from $probe" >&2; exit 1; }
    echo "$name ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Every run on the platform that the environment names; a first round warms
# the file cache and is not counted.
series() {
    local i k p
    for p in 0 1 2; do launch "${names[p]}" "${probes[p]}" >/dev/null; done
    for ((i = 0; i < runs; ++i)); do
        for k in 0 1 2; do
            p=$(((i + k) % 3))
            launch "${names[p]}" "${probes[p]}"
        done
    done
}

median_of() {
    local name=$1 column=$2 samples=$3
    awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$samples" | sort -n \
        | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

summarise() {
    local platform=$1 samples=$2
    awk -v platform="$platform" -v runs="$runs" \
        -v tp="$(median_of program 2 "$samples")" -v mp="$(median_of program 3 "$samples")" \
        -v tb="$(median_of bare 2 "$samples")" -v mb="$(median_of bare 3 "$samples")" \
        -v tl="$(median_of label 2 "$samples")" -v ml="$(median_of label 3 "$samples")" 'BEGIN {
        printf "%s, medians of %d runs\n", platform, runs
        printf "  %-22s %8s %10s\n", "", "time ms", "peak MiB"
        printf "  %-22s %8.1f %10.1f\n", "program", tp / 1000, mp / 1024
        printf "  %-22s %8.1f %10.1f\n", "bare window", tb / 1000, mb / 1024
        printf "  %-22s %8.1f %10.1f\n", "bare window + label", tl / 1000, ml / 1024
        printf "  %-22s %8.2f %10.2f\n", "program / bare", tp / tb, mp / mb
        printf "  %-22s %8.2f %10.2f\n", "label / bare", tl / tb, ml / mb
        printf "  %-22s %8.2f %10.2f\n", "program / label", tp / tl, mp / ml
    }'
}

if [[ ${STARTUP_SERIES_ONLY:-} == 1 ]]; then
    series
    exit
fi

for probe in "${probes[@]}"; do
    [[ -x $probe ]] || { echo "$probe is missing: configure with -DWYRMHOLT_BENCH=ON and build" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime

QT_QPA_PLATFORM=xcb STARTUP_SERIES_ONLY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" \
    >"$scratch/xvfb"
QT_QPA_PLATFORM=offscreen STARTUP_SERIES_ONLY=1 "$0" "$build" "$runs" >"$scratch/offscreen"

summarise Xvfb "$scratch/xvfb"
summarise offscreen "$scratch/offscreen"
