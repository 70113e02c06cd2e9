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

# In /tmp, which every user can pass through, wherever TMPDIR lies: two cases
# run the program as another user.
scratch=$(mktemp -d -p /tmp)
trap 'rm -rf -- "$scratch"' EXIT
scratch=$(CDPATH='' cd -- "$scratch" && pwd -P)
prefix="$scratch/prefix with space"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# Runs the launcher from $start, with $launcher_arguments (split at spaces) and
# files limited to $file_limit blocks, without HOME when $without_home is set,
# and as "nobody" when $as_nobody is set and the tests run as root (for whom no
# folder is read-only), until the program has replaced it; leaves the
# program's working folder in $program_folder, its command line in
# $program_arguments and the stderr of both in $scratch/stderr.
start_program() {
    # Through a pipe: the file limit would cut short a file taken as stderr too.
    rm -f -- "$scratch/stderr-pipe"
    mkfifo "$scratch/stderr-pipe"
    cat "$scratch/stderr-pipe" >"$scratch/stderr" &
    reader=$!
    user=
    if [ -n "$as_nobody" ] && [ "$(id -u)" -eq 0 ]; then
        user="setpriv --reuid=65534 --regid=65534 --clear-groups"
    fi
    (cd -- "$start" && ulimit -f "$file_limit" && { [ -z "$without_home" ] || unset HOME; } \
        && exec $user env PATH="$launcher_path" QT_QPA_PLATFORM=offscreen "$prefix/games/wyrmholt-desktop" $launcher_arguments) \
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
        [ "$exe" != "$prefix/games/wyrmholt" ] || break
        tries=$((tries + 1))
        [ "$tries" -le 200 ] || { kill "$pid"; fail "the program did not start within 20 s"; }
        sleep 0.1
    done
    program_folder=$(readlink "/proc/$pid/cwd")
    program_arguments=$(tr '\0' ' ' <"/proc/$pid/cmdline")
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

expect_complaint() {
    grep -Fqx "wyrmholt-desktop: $1" "$scratch/stderr" || { cat "$scratch/stderr" >&2; fail "no word: $1"; }
}

# The program's own messages (from Qt) may follow; only the launcher's count.
expect_quiet() {
    ! grep -Eq '^(wyrmholt-desktop|mkdir|cp|mv|rm):' "$scratch/stderr" \
        || { cat "$scratch/stderr" >&2; fail "the launcher complained"; }
}

# Runs the launcher with options only and leaves its status in $status and
# its output in $scratch/out and $scratch/err.
run_with_options() {
    status=0
    (cd -- "$start" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM= DISPLAY= "$prefix/games/wyrmholt-desktop" "$@") \
        >"$scratch/out" 2>"$scratch/err" || status=$?
}

# Where xdg-user-dir finds the documents folder, written as the desktop writes it.
documents_at() {
    mkdir -p -- "$XDG_CONFIG_HOME"
    printf 'XDG_DOCUMENTS_DIR="%s"\n' "$1" >"$XDG_CONFIG_HOME/user-dirs.dirs"
}

HOME="$scratch/home of a user"
mkdir -p -- "$HOME"
export HOME
# xdg-user-dir cannot read a configuration folder whose path holds a space.
XDG_CONFIG_HOME="$scratch/config"
export XDG_CONFIG_HOME
start=$HOME
file_limit=unlimited
without_home=
as_nobody=
launcher_path=$PATH
launcher_arguments=
samples_folder="$prefix/share/games/wyrmholt"
catalogues="$HOME/My Documents/Wyrmholt"
documents_at '$HOME/My Documents'

case $case_name in
first-start)
    start_program
    expect_folder "$catalogues"
    expect_samples_in "$catalogues"
    expect_quiet
    [ ! -e "$HOME/.local/share/wyrmholt" ] || fail "the old hidden folder was made"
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
no-documents-folder)
    rm -- "$XDG_CONFIG_HOME/user-dirs.dirs"
    start_program
    expect_folder "$HOME/Wyrmholt"
    expect_samples_in "$HOME/Wyrmholt"

    # A relative documents folder is no folder at all.
    rm -rf -- "$HOME/Wyrmholt"
    documents_at 'Documents'
    start_program
    expect_folder "$HOME/Wyrmholt"
    [ ! -e "$start/Documents" ] || fail "a relative documents folder was used"

    # Without xdg-user-dir the home folder is taken too.
    mkdir -- "$scratch/bin"
    for tool in dirname mkdir cp mv rm; do
        ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
    done
    launcher_path=$scratch/bin
    documents_at '$HOME/My Documents'
    start_program
    expect_folder "$HOME/Wyrmholt"
    [ ! -e "$catalogues" ] || fail "a documents folder was found without xdg-user-dir"
    expect_quiet
    ;;
unusable-folder)
    # Where the catalogue folder cannot be made, every window still finds its
    # catalogue among the samples.
    : >"$scratch/a file"
    documents_at "$scratch/a file/documents"
    start_program
    expect_folder "$samples_folder"
    expect_complaint "could not use the catalogue folder $scratch/a file/documents/Wyrmholt; starting in $samples_folder"

    # Everyone may pass through the scratch folder; nobody may write into the documents folder.
    chmod 755 "$scratch"
    mkdir -m 555 -- "$scratch/read-only documents"
    documents_at "$scratch/read-only documents"
    as_nobody=yes
    start_program
    expect_folder "$samples_folder"
    expect_complaint "could not use the catalogue folder $scratch/read-only documents/Wyrmholt; starting in $samples_folder"
    [ ! -e "$scratch/read-only documents/Wyrmholt" ] || fail "the catalogue folder was made in a read-only folder"
    ;;
no-home)
    # As "nobody", who cannot make a folder at the root of the system either.
    chmod 755 "$scratch"
    without_home=yes
    as_nobody=yes
    start_program
    expect_folder "$samples_folder"
    expect_complaint "HOME is not set, so there is no catalogue folder; starting in $samples_folder"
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
options)
    # Answered without a display and without making the catalogue folder.
    run_with_options --version
    [ "$status" -eq 0 ] && [ "$(cat "$scratch/out")" = "wyrmholt 1.0.2.1" ] && [ ! -s "$scratch/err" ] \
        || fail "--version gave status $status, '$(cat "$scratch/out")', '$(cat "$scratch/err")'"

    # One usage, the launcher's, and then the program's help without its own usage lines.
    "$prefix/games/wyrmholt" --help | awk 'usage && /^       / { next } { usage = 0 } NR == 1 { usage = 1; next } { print }' \
        >"$scratch/program-help"
    run_with_options --help
    [ "$status" -eq 0 ] && [ ! -s "$scratch/err" ] || fail "--help gave status $status, '$(cat "$scratch/err")'"
    [ "$(head -n 1 "$scratch/out")" = "Usage: wyrmholt-desktop [--help | --version]" ] || fail "no usage line: $(head -n 1 "$scratch/out")"
    [ "$(grep -c '^Usage:' "$scratch/out")" -eq 1 ] || fail "more than one usage: $(grep '^Usage:' "$scratch/out")"
    ! grep -q 'wyrmholt --random COUNT' "$scratch/out" || fail "the help holds the program's own usage"
    grep -Fqx "  $catalogues" "$scratch/out" || fail "the help does not name the folder"
    tail -n "$(wc -l <"$scratch/program-help")" "$scratch/out" | cmp -s - "$scratch/program-help" \
        || fail "the help does not end with the program's own"
    run_with_options -style fusion --help
    [ "$status" -eq 0 ] && [ "$(head -n 1 "$scratch/out")" = "Usage: wyrmholt-desktop [--help | --version]" ] \
        || fail "--help after a Qt option gave status $status, '$(head -n 1 "$scratch/out")'"
    run_with_options -reverse -v
    [ "$status" -eq 0 ] && [ "$(cat "$scratch/out")" = "wyrmholt 1.0.2.1" ] || fail "-v after a Qt option gave status $status"

    run_with_options --bogus
    [ "$status" -eq 2 ] && [ ! -s "$scratch/out" ] || fail "--bogus gave status $status"
    [ "$(head -n 1 "$scratch/err")" = "wyrmholt: unknown option '--bogus'" ] || fail "no error: $(cat "$scratch/err")"
    run_with_options -platform
    [ "$status" -eq 2 ] && [ "$(head -n 1 "$scratch/err")" = "wyrmholt: missing value after '-platform'" ] \
        || fail "-platform without a value gave status $status, '$(cat "$scratch/err")'"
    [ ! -e "$catalogues" ] || fail "an option made the catalogue folder"
    ;;
qt-options)
    # Qt's options go to the program, which runs in the catalogue folder.
    launcher_arguments="-qwindowtitle Hero -reverse"
    start_program
    expect_folder "$catalogues"
    expect_samples_in "$catalogues"
    [ "$program_arguments" = "$prefix/games/wyrmholt -qwindowtitle Hero -reverse " ] \
        || fail "the program was given '$program_arguments'"
    ;;
no-display)
    # Without a display the program says what it tried, after the folder is
    # made, and the launcher's status is the program's.
    status=0
    (cd -- "$start" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch" \
        "$prefix/games/wyrmholt-desktop") >"$scratch/out" 2>"$scratch/err" || status=$?
    [ "$status" -eq 1 ] || fail "the launcher ended with status $status"
    [ "$(cat "$scratch/err")" = "wyrmholt: no display could be reached: tried X11 (DISPLAY is not set) and Wayland (WAYLAND_DISPLAY is not set)." ] \
        || fail "no word about the display: '$(cat "$scratch/err")'"
    expect_samples_in "$catalogues"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
