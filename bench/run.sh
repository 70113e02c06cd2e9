#!/usr/bin/env bash
# Runs every benchmark of the program in one go and prints the figures as the
# Markdown that docs/performance.md holds: the machine and its load,
# start-up against its instruction budget and the bare windows, catalogue
# showing against the plain Qt reader, filling a list, take and buy with 10,000 lines
# chosen, saving the sheet against the safe floor, failures quoting long
# texts, lists under hostile sizes, the time to the print dialog, and a random
# party of 1,000, alone and with catalogues of 10,000 lines against a plain
# batch, and a party's one PDF against a PDF for each of its sheets.
#
#   bench/run.sh [BUILD_FOLDER [STARTUP_RUNS [ROUNDS]]]     (defaults: build-bench, 31, 31)
#
# WYRMHOLT_XVFB_SERVER picks the X display number for the start-up runs.
#
# BUILD_FOLDER must be an optimised build with the benchmarks, as the "bench"
# preset makes it (cmake --preset bench && cmake --build --preset bench).
set -euo pipefail

build=${1:-build-bench}
startup_runs=${2:-31}
showing_rounds=${3:-31}
here=$(dirname "$0")
# shellcheck source=SCRIPTDIR/scratch-home.sh
. "$here/scratch-home.sh"

if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
    echo "$build is not a Release build" >&2
    exit 1
fi

# Median of three repetitions of each benchmark, kept as CSV in
# "$scratch/<name>.csv".
run_benchmark() {
    local executable=$1 name=$2
    shift 2
    "$build/bench/$executable" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_out="$scratch/$name.csv" --benchmark_out_format=csv "$@" >/dev/null
}

# real_time of a benchmark's median, in nanoseconds.
nanoseconds() {
    awk -F, -v name="\"$1_median\"" '
        $1 == name { scale = ($5 == "ms") ? 1e6 : ($5 == "us") ? 1e3 : 1; print $3 * scale; found = 1 }
        END { if (!found) exit 1 }' "$scratch/$2.csv"
}

echo "## Machine"
echo
echo "- CPU: $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) processors available"
echo "- Memory: $(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)"
echo "- System: $(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)"
echo "- Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null), $(c++ --version | head -1)," \
    "Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null)"
echo "- Locale: LANG=${LANG:-unset}"
echo "- Load average (1, 5 and 15 minutes) at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "## Start-up"
echo
echo '```'
# A start-up over its budget is reported at the end; the other figures still come.
startup_status=0
"$here/startup.sh" "$build" "$startup_runs" || startup_status=$?
echo '```'
echo

# Google Benchmark's CSV output takes one set of counters per file: the
# failure benchmarks count characters, the others lines.
failures='levelFailure_|priceFailure_|copyOfTheText'
run_benchmark window_bench window_bench --benchmark_filter="-$failures"
run_benchmark window_bench failure_bench --benchmark_filter="$failures"
run_benchmark catalogue_bench catalogue_bench
run_benchmark sheet_bench sheet_bench
run_benchmark random_sheets_bench random_sheets_bench
run_benchmark print_dialog_bench print_dialog_bench

echo "## Catalogue showing"
echo
echo "Time, $showing_rounds alternating rounds:"
echo
"$build/bench/showing_ratio" time "$showing_rounds"
echo
echo "Peak memory above the state before the first showing, KiB, medians of three runs each:"
echo
echo "| Window | Lines | Window first | Plain first | Ratio first | Window second | Plain second | Ratio second |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|"
for kind in prof weapon equip; do
    for lines in 100000 1000000; do
        for run in 1 2 3; do
            for where in window plain; do
                echo "$where $("$build/bench/showing_ratio" memory "$kind" "$lines" "$where")"
            done
        done | awk -v k="$kind" -v n="$lines" '
            function median(a, b, c) { return (a > b) ? ((b > c) ? b : (a > c) ? c : a) : ((a > c) ? a : (b > c) ? c : b) }
            { split($2, f, "="); split($3, s, "="); i = ++count[$1]; first[$1, i] = f[2]; second[$1, i] = s[2] }
            END {
                wf = median(first["window", 1], first["window", 2], first["window", 3])
                pf = median(first["plain", 1], first["plain", 2], first["plain", 3])
                ws = median(second["window", 1], second["window", 2], second["window", 3])
                ps = median(second["plain", 1], second["plain", 2], second["plain", 3])
                printf "| %s | %d | %d | %d | %.2f | %d | %d | %.2f |\n", k, n, wf, pf, wf / pf, ws, ps, ws / ps
            }'
    done
done
echo

echo "## Parts of a showing"
echo
echo "| Lines | loadCatalogue ns/line | WeaponSelection::sortedCatalogue ns/line | ListBox::appendKeepingSelection ns/line |" \
    "QListWidget::addItems ns/line | QStringListModel ns/line |"
echo "|---:|---:|---:|---:|---:|---:|"
for lines in 1000 10000 100000; do
    awk -v n="$lines" \
        -v load="$(nanoseconds "loadCatalogueFile/$lines" catalogue_bench)" \
        -v sort="$(nanoseconds "sortWeaponCatalogue/$lines" catalogue_bench)" \
        -v shown="$(nanoseconds "listFill_appendKeepingSelection/$lines/real_time" window_bench)" \
        -v added="$(nanoseconds "listFill_addItems/$lines/real_time" window_bench)" \
        -v model="$(nanoseconds "listFill_stringListModel/$lines/real_time" window_bench)" 'BEGIN {
        printf "| %d | %.0f | %.0f | %.0f | %.0f | %.0f |\n", n, load / n, sort / n, shown / n, added / n, model / n }'
done
echo

echo "## Take and buy with 10,000 lines chosen"
echo
echo "| Step | Rule alone µs | Click in the window µs |"
echo "|---|---:|---:|"
for step in takeNonweapon takeWeapon buyEquipment; do
    awk -v s="$step" -v r="$(nanoseconds "${step}_rule" window_bench)" \
        -v c="$(nanoseconds "${step}_click/iterations:200/real_time" window_bench)" 'BEGIN {
        printf "| %s | %.2f | %.0f |\n", s, r / 1e3, c / 1e3 }'
done
awk -v c="$(nanoseconds "takeWeapon_clickFirstLine/iterations:200/real_time" window_bench)" 'BEGIN {
    printf "| takeWeapon, first catalogue line selected | | %.0f |\n", c / 1e3 }'
echo

echo "## Saving the sheet"
echo
"$build/bench/showing_ratio" save "$showing_rounds"
echo
for lines in 10000 100000; do
    awk -v n="$lines" -v t="$(nanoseconds "sheetBytes/$lines" sheet_bench)" 'BEGIN {
        printf "Making the bytes alone with %d lines in each list (sheetBytes/%d): %.2f ms\n", n, n, t / 1e6 }'
done
echo

echo "## Failure texts"
echo
echo "| Text characters | HP click ms | \">>\" click, window shown ms | \">>\" click, window hidden ms |" \
    "Copy of the text ms |"
echo "|---:|---:|---:|---:|---:|"
for characters in 100 10000 1000000 10000000; do
    awk -v n="$characters" \
        -v level="$(nanoseconds "levelFailure_click/$characters/real_time" failure_bench)" \
        -v shown="$(nanoseconds "priceFailure_click/$characters/real_time" failure_bench)" \
        -v hidden="$(nanoseconds "priceFailure_clickHidden/$characters/real_time" failure_bench)" \
        -v copy="$(nanoseconds "copyOfTheText/$characters/real_time" failure_bench)" 'BEGIN {
        printf "| %d | %.2f | %.2f | %.2f | %.3f |\n", n, level / 1e6, shown / 1e6, hidden / 1e6, copy / 1e6 }'
done
echo

echo "## Lists under hostile sizes"
echo
echo "| Step | Lines or characters | ms | Yardstick ms |"
echo "|---|---:|---:|---:|"
for lines in 200000 1000000; do
    awk -v n="$lines" -v t="$(nanoseconds "catalogueReload_appended/$lines/real_time" window_bench)" \
        -v y="$(nanoseconds "catalogueReload_readOnly/$lines/real_time" window_bench)" 'BEGIN {
        printf "| reload of a catalogue grown at its end | %d | %.1f | %.1f |\n", n, t / 1e6, y / 1e6 }'
done
for lines in 200000 1000000; do
    awk -v n="$lines" -v t="$(nanoseconds "chosenList_append/$lines/real_time" window_bench)" 'BEGIN {
        printf "| chosen list gaining lines at once | %d | %.1f | |\n", n, t / 1e6 }'
done
for characters in 10000 1000000 10000000; do
    awk -v n="$characters" -v t="$(nanoseconds "takeLongLine_click/$characters/real_time" window_bench)" \
        -v y="$(nanoseconds "takeLongLine_copy/$characters/real_time" window_bench)" 'BEGIN {
        printf "| \">>\" on one long line | %d | %.2f | %.3f |\n", n, t / 1e6, y / 1e6 }'
done
echo

echo "## The print dialog"
echo
echo "From Ctrl+P to the print dialog shown, a figure with no goal (medians of three runs of 30):"
echo
echo "| Print server | First Ctrl+P of a main window ms | A later Ctrl+P ms |"
echo "|---|---:|---:|"
for server in noPrinter:none testQueue:"the tests' own, one raw queue"; do
    awk -v name="${server#*:}" \
        -v first="$(nanoseconds "printDialog_${server%%:*}_firstCtrlP/iterations:30/manual_time" print_dialog_bench)" \
        -v later="$(nanoseconds "printDialog_${server%%:*}_laterCtrlP/iterations:30/manual_time" print_dialog_bench)" \
        'BEGIN { printf "| %s | %.1f | %.1f |\n", name, first / 1e6, later / 1e6 }'
done
echo

echo "## Printing to a PDF"
echo
echo "The sheet's PDF in memory against QTextDocument + QPdfWriter for the same text, $showing_rounds alternating rounds:"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/print_pdf_ratio" "$showing_rounds"
echo

echo "## A random party"
echo
awk -v made="$(nanoseconds makeParty random_sheets_bench)" \
    -v written="$(nanoseconds makeAndWriteParty random_sheets_bench)" 'BEGIN {
    printf "1,000 random characters from the sample catalogues, as wyrmholt --random 1000 makes them:" \
        " made %.0f ms, made and written %.0f ms\n", made / 1e6, written / 1e6 }'
echo
echo "wyrmholt --random 1000 with catalogues of 10,000 lines each, against a plain batch:"
echo
"$build/bench/showing_ratio" random
echo
echo "A party of 100 printed into one PDF, as wyrmholt --random 100 --pdf prints it, against the same"
echo "sheets printed one by one, each into a PDF of its own:"
echo
echo '```'
"$build/bench/party_pdf_ratio" "$showing_rounds"
echo '```'
echo
echo "Load average (1, 5 and 15 minutes) at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$startup_status"
