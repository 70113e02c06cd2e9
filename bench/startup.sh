#!/usr/bin/env bash
# Start-up of the program against its yardsticks, on Xvfb and on the
# offscreen platform. Each probe reports the time from its launch to its main
# window shown with the event loop idle, and its peak resident memory up to
# then (VmHWM). The probes run RUNS times each, interleaved, in a rotating
# order. Then, on Xvfb and under callgrind, the instructions each probe runs
# up to its first map request (xcb_map_window), which do not depend on the
# machine's load: INSTRUCTION_RUNS rounds, rotating as well. The program is
# held to its instruction budget against the window with one label; the
# script exits 1 when a round's ratio is above it.
#
#   bench/startup.sh [BUILD_FOLDER [RUNS [INSTRUCTION_RUNS]]]     (defaults: build-bench, 31, 3)
set -euo pipefail

build=${1:-build-bench}
runs=${2:-31}
instruction_runs=${3:-3}
# Each probe: its name, its executable in $build/bench and its label. The
# program first; every other probe is a yardstick that the program is set
# against.
probes=(
    "program wyrmholt_startup_probe program"
    "label label_startup_probe bare window + label"
    "bare bare_startup_probe bare window"
)
# The program's instructions to its first map request, at most this many times
# the window with one label's: what the program's five windows cost when they
# were built plainly in Qt with nothing behind them (86.40 million against
# 68.73 million, 4 January 2027, Qt 6.4.2 on Debian 12).
instruction_budget=1.26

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
    local measure=$1 rounds=$2 i k p count=${#probes[@]} probe
    for ((i = 0; i <= rounds; ++i)); do
        for ((k = 0; k < count; ++k)); do
            p=$(((i + k) % count))
            read -r -a probe <<<"${probes[p]}"
            if ((i == 0)); then
                "$measure" 0 "${probe[0]}" "$build/bench/${probe[1]}" >/dev/null
            else
                "$measure" "$i" "${probe[0]}" "$build/bench/${probe[1]}"
            fi
        done
    done
}

# The probes' names and labels for awk, "name label|name label|...".
probe_table=$(printf '%s|' "${probes[@]}")

# The q-quantile of the first count values of list, interpolated, and the
# probes' names and labels read from probe_table, for awk.
awk_library='
    function quantile(list, count, q,    sorted, i, j, t, at, below) {
        for (i = 1; i <= count; ++i) sorted[i] = list[i]
        for (i = 2; i <= count; ++i)
            for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
        at = 1 + q * (count - 1); below = int(at)
        return sorted[below] + (at - below) * (sorted[below + (below < count)] - sorted[below])
    }
    function readProbes(    rows, i, fields, n) {
        n = split(probe_table, rows, "|") - 1
        for (i = 1; i <= n; ++i) {
            split(rows[i], fields, " ")
            names[i] = fields[1]
            labels[i] = substr(rows[i], length(fields[1]) + length(fields[2]) + 3)
        }
        return n
    }'

# Medians of each probe, and the ratio of the program to each yardstick,
# taken round by round (the probes ran next to each other), as median with
# the 25th to 75th percentile.
summarise() {
    local platform=$1 samples=$2
    awk -v platform="$platform" -v runs="$runs" -v probe_table="$probe_table" "$awk_library"'
        { time[$2, $1] = $3; peak[$2, $1] = $4; rounds[$1] = 1 }
        END {
            count = readProbes()
            printf "%s, %d alternating runs each\n", platform, runs
            printf "  %-36s %8s %10s\n", "medians", "time ms", "peak MiB"
            for (k = 1; k <= count; ++k) {
                n = 0
                for (r in rounds) { ++n; tt[n] = time[names[k], r]; mm[n] = peak[names[k], r] }
                printf "  %-36s %8.1f %10.1f\n", labels[k], quantile(tt, n, 0.5) / 1000, quantile(mm, n, 0.5) / 1024
            }
            printf "  %-36s %21s %21s\n", "ratio per run", "time (p25-p75)", "peak (p25-p75)"
            for (k = 2; k <= count; ++k) {
                n = 0
                for (r in rounds) {
                    ++n; tt[n] = time["program", r] / time[names[k], r]; mm[n] = peak["program", r] / peak[names[k], r]
                }
                printf "  %-36s %6.3f (%.3f-%.3f) %6.3f (%.3f-%.3f)\n", "program / " labels[k],
                    quantile(tt, n, 0.5), quantile(tt, n, 0.25), quantile(tt, n, 0.75),
                    quantile(mm, n, 0.5), quantile(mm, n, 0.25), quantile(mm, n, 0.75)
            }
        }' "$samples"
}

# The instructions of each probe and the ratio of the program to each
# yardstick, round by round, as median with the smallest and largest; then
# the budget, which fails when any round is above it.
summariseInstructions() {
    awk -v runs="$instruction_runs" -v probe_table="$probe_table" -v budget="$instruction_budget" "$awk_library"'
        function row(label, list, count, scale, format) {
            printf "  %-36s " format " (" format "-" format ")\n", label, quantile(list, count, 0.5) / scale,
                quantile(list, count, 0) / scale, quantile(list, count, 1) / scale
        }
        { instructions[$2, $1] = $3; rounds[$1] = 1 }
        END {
            count = readProbes()
            printf "Instructions to the first map request (callgrind, Xvfb), %d alternating runs each\n", runs
            printf "  %-36s %s\n", "medians", "millions (min-max)"
            for (k = 1; k <= count; ++k) {
                n = 0
                for (r in rounds) list[++n] = instructions[names[k], r]
                row(labels[k], list, n, 1e6, "%.2f")
            }
            printf "  %-36s %s\n", "ratio per run", "(min-max)"
            for (k = 2; k <= count; ++k) {
                n = 0
                for (r in rounds) list[++n] = instructions["program", r] / instructions[names[k], r]
                row("program / " labels[k], list, n, 1, "%.3f")
            }
            over = 0
            for (r in rounds) over += instructions["program", r] > budget * instructions["label", r]
            printf "Budget: the program at most %.2f times the window with one label: %s\n", budget,
                over ? "exceeded in " over " of the runs" : "met"
            exit over > 0
        }' "$1"
}

case ${STARTUP_SERIES_ONLY:-} in
time) series launch "$runs"; exit ;;
instructions) series count "$instruction_runs"; exit ;;
esac

for probe in "${probes[@]}"; do
    read -r -a fields <<<"$probe"
    [[ -x $build/bench/${fields[1]} ]] \
        || { echo "$build/bench/${fields[1]} is missing: build the benchmarks with the bench preset" >&2; exit 1; }
done
# shellcheck source=SCRIPTDIR/scratch-home.sh
. "$(dirname "$0")/scratch-home.sh"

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
