#!/bin/sh
# Builds PelmUtil and the empty reference window, then measures their start-up in pairs on a
# private X server with its own session bus. Run on demand; no test runs it.
# Usage: bench/startup.sh [BUILD-DIR [PAIRS [PROGRAM]]]    (defaults: build, 25, PelmUtil)
set -eu
for tool in Xvfb dbus-daemon; do
    command -v $tool >/dev/null || { echo "startup.sh needs $tool" >&2; exit 1; }
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
pairs=${2:-25}
shift $(($# < 2 ? $# : 2))
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target pelm_startup_bench >/dev/null

work=$(mktemp -d)
bus=
cleanup() {
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "${pelm_xvfb:-}" ] && kill "$pelm_xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$root/scripts/xvfb.sh"
pelm_start_xvfb "$work" || exit 1
XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR

# A session bus, as on a desktop; without one each start would try to launch its own.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
bus=$(cat "$work/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

"$build/bench/pelm_startup_bench" "$pairs" "$@"
