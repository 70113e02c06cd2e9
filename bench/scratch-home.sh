# shellcheck shell=bash
# Sourced by the benchmark scripts: a scratch folder of the run's own in
# $scratch, removed at exit, holding the home, settings, caches and runtime
# folder, so that no run leaves anything in the user's.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime
export HOME=$scratch/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME"
