#!/bin/sh
# Starts the desktop launcher of an installation in a scratch prefix and
# checks, through /proc, that the real program ends up running in the
# user's catalogue folder with the catalogues it needs.
#   launcher.sh CASE CMAKE BUILD_DIR SAMPLES_DIR
set -eu

case_name=$1
cmake=$2
build=$3
samples=$4

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
scratch=$(CDPATH='' cd -- "$scratch" && pwd -P)
prefix="$scratch/prefix with space"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Runs the launcher from $start, with files limited to $file_limit blocks,
# until the program has replaced it; leaves the program's working folder in
# $program_folder and the stderr of both in $scratch/stderr.
start_program() {
    # Through a pipe: the file limit would cut short a file taken as stderr too.
    rm -f -- "$scratch/stderr-pipe"
    mkfifo "$scratch/stderr-pipe"
    cat "$scratch/stderr-pipe" >"$scratch/stderr" &
    reader=$!
    (cd -- "$start" && ulimit -f "$file_limit" && exec env QT_QPA_PLATFORM=offscreen "$prefix/bin/wyrmholt-desktop") \
        2>"$scratch/stderr-pipe" &
    pid=$!
    tries=0
    while :; do
        # An ended process, even one not yet waited for, has no executable.
        if ! exe=$(readlink "/proc/$pid/exe" 2>/dev/null); then
            wait "$reader"
            cat "$scratch/stderr" >&2
            fail "the launcher ended without starting the program"
        fi
        [ "$exe" != "$prefix/bin/wyrmholt" ] || break
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || { kill "$pid"; fail "the program did not start within 20 s"; }
        sleep 0.1
    done
    program_folder=$(readlink "/proc/$pid/cwd")
    kill "$pid"
    wait "$pid" || true
    wait "$reader"
}

expect_samples_in() {
    for name in prof.txt weapon.txt equip.txt; do
        cmp -s -- "$samples/$name" "$1/$name" || fail "$1/$name is not a copy of the sample"
    done
    leftovers=$(find "$1" -name '.*.new')
    [ -z "$leftovers" ] || fail "temporary copies left behind: $leftovers"
}

expect_folder() {
    [ "$program_folder" = "$1" ] || fail "the program runs in '$program_folder', not in '$1'"
}

# The program's own messages (from Qt) may follow; only the launcher's count.
expect_quiet() {
    ! grep -Eq '^(wyrmholt-desktop|mkdir|cp|mv|rm):' "$scratch/stderr" \
        || { cat "$scratch/stderr" >&2; fail "the launcher complained"; }
}

HOME="$scratch/home of a user"
mkdir -p -- "$HOME"
export HOME
unset XDG_DATA_HOME
start=$HOME
file_limit=unlimited
catalogues="$HOME/.local/share/wyrmholt"

case $case_name in
first-start)
    start_program
    expect_folder "$catalogues"
    expect_samples_in "$catalogues"
    expect_quiet
    ;;
keeps-user-catalogues)
    start_program
    printf 'My own skill (1f)\n' >"$catalogues/prof.txt"
    rm -- "$catalogues/weapon.txt" "$catalogues/equip.txt"
    ln -s "$scratch/gone.txt" "$catalogues/equip.txt"
    start_program
    expect_folder "$catalogues"
    [ "$(cat "$catalogues/prof.txt")" = "My own skill (1f)" ] || fail "the edited prof.txt was replaced"
    cmp -s -- "$samples/weapon.txt" "$catalogues/weapon.txt" || fail "the removed weapon.txt was not copied again"
    [ "$(readlink "$catalogues/equip.txt")" = "$scratch/gone.txt" ] || fail "the user's equip.txt link was replaced"
    expect_quiet
    ;;
data-home)
    XDG_DATA_HOME="$scratch/data home"
    export XDG_DATA_HOME
    start_program
    expect_folder "$XDG_DATA_HOME/wyrmholt"
    expect_samples_in "$XDG_DATA_HOME/wyrmholt"
    [ ! -e "$catalogues" ] || fail "the folder under HOME was made although XDG_DATA_HOME is set"

    XDG_DATA_HOME="relative/data"
    start_program
    expect_folder "$catalogues"
    [ ! -e "$start/relative" ] || fail "a relative XDG_DATA_HOME was used"
    ;;
unusable-folder)
    : >"$scratch/a file"
    XDG_DATA_HOME="$scratch/a file/data"
    export XDG_DATA_HOME
    start_program
    expect_folder "$start"
    grep -Fqx "wyrmholt-desktop: could not use the catalogue folder $XDG_DATA_HOME/wyrmholt; starting in $start" "$scratch/stderr" \
        || { cat "$scratch/stderr" >&2; fail "no word about the unusable folder"; }
    ;;
copy-cut-short)
    # A copy that cannot be completed, as on a full disk.
    file_limit=0
    start_program
    expect_folder "$catalogues"
    [ -z "$(ls -A -- "$catalogues")" ] || fail "a cut-short copy was left: $(ls -A -- "$catalogues")"
    for name in prof.txt weapon.txt equip.txt; do
        grep -Fqx "wyrmholt-desktop: could not copy the sample catalogue $name into $catalogues" "$scratch/stderr" \
            || { cat "$scratch/stderr" >&2; fail "no word about $name"; }
    done
    file_limit=unlimited
    start_program
    expect_samples_in "$catalogues"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
