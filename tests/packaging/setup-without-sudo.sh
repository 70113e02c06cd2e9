#!/bin/sh
# The set-up script as a user without sudo on a machine that lacks a package:
# one line on what to do, and a failure, before anything is tried.
#   setup-without-sudo.sh INSTALL_DEPENDENCIES
set -eu

script=$1
# In /tmp, which every user can pass through, wherever TMPDIR lies.
scratch=$(mktemp -d -p /tmp)
trap 'rm -rf -- "$scratch"' EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# A copy of the script, which another user can read wherever the checkout
# lies, and a PATH with what it needs and no sudo.
chmod 755 "$scratch"
cp -- "$script" "$scratch/install-dependencies"
mkdir -- "$scratch/bin"
for tool in bash dpkg-query grep id; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
# Root needs no sudo: the script runs as nobody then.
user=
[ "$(id -u)" -ne 0 ] || user="setpriv --reuid=65534 --regid=65534 --clear-groups"

status=0
# shellcheck disable=SC2086 # $user is a command and its options, or nothing.
$user env PATH="$scratch/bin" bash "$scratch/install-dependencies" --run wyrmholt-no-such-package >"$scratch/out" 2>"$scratch/err" \
    || status=$?
[ "$status" -ne 0 ] || fail "the script succeeded"
[ ! -s "$scratch/out" ] || fail "the script went on: $(cat "$scratch/out")"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "not one line: $(cat "$scratch/err")"
grep -Fq "wyrmholt-no-such-package needs root and sudo is not installed; run this as root, or install sudo first" \
    "$scratch/err" || fail "no word on what to do: $(cat "$scratch/err")"
