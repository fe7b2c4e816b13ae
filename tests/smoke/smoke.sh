#!/bin/sh
# Starts PelmUtil on a private X server and checks that the launcher maps with its caption and
# a client area of 312 x 270 pixels. Exits 77 (skipped) when no X server can start.
# Usage: smoke.sh PROGRAM STARTER-LEVER-FILE
set -u
program=$1
starter=$2
case $program in /*) ;; *) program=$(pwd)/$program ;; esac
title="Pelm Lever Utility"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*"
    [ -s "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log"
    exit 1
}

command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (Debian package xvfb)"
command -v xwininfo >/dev/null 2>&1 || skip "xwininfo is not installed (Debian package x11-utils)"

work=$(mktemp -d)
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "${pelm_xvfb:-}" ] && kill "$pelm_xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../../scripts/xvfb.sh"
pelm_start_xvfb "$work" 1024x768x24 || skip "no X server could start"

mkdir "$work/run"
cp "$starter" "$work/run/pelmutil.dat" || fail "cannot copy the starter lever file $starter"
(
    cd "$work/run" || exit 1
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
    QT_QPA_PLATFORM=xcb exec "$program"
) >"$work/program.log" 2>&1 &
app=$!

# Wait up to 20 s for the launcher to map.
info=
tries=0
while [ $tries -lt 200 ]; do
    kill -0 "$app" 2>/dev/null || fail "PelmUtil ended before its window appeared"
    info=$(xwininfo -name "$title" 2>/dev/null)
    if echo "$info" | grep -q "Map State: IsViewable"; then
        break
    fi
    info=
    sleep 0.1
    tries=$((tries + 1))
done
[ -n "$info" ] || fail "no window titled \"$title\" appeared within 20 s"

width=$(echo "$info" | sed -n 's/^ *Width: *//p')
height=$(echo "$info" | sed -n 's/^ *Height: *//p')
echo "window \"$title\": ${width}x${height}"
[ "$width" = 312 ] && [ "$height" = 270 ] || fail "client area is ${width}x${height}, expected 312x270"
if command -v xprop >/dev/null 2>&1; then
    xprop -name "$title" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "the launcher asks for a taskbar button"
fi
echo "PASSED"
