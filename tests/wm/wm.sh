#!/bin/sh
# Runs the real-window tests: a private X server, KDE's window manager on its own session bus,
# and the test program on Qt's xcb platform beside it. Exits 77 (skipped) when a piece is
# missing. Usage: wm.sh TEST-PROGRAM [GTEST-ARGUMENT...]
set -u
tests=$1
shift
case $tests in /*) ;; *) tests=$(pwd)/$tests ;; esac

skip() {
    echo "SKIPPED: $*"
    exit 77
}

need() {
    command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed (Debian package $2)"
}
need Xvfb xvfb
need kwin_x11 kwin-x11
need dbus-run-session dbus-daemon
need xdotool xdotool
need xmessage x11-utils
need xprop x11-utils
need setsid util-linux

work=$(mktemp -d)
session=
cleanup() {
    # The session's own group: the bus, kwin, and what the bus started for kwin
    # (kglobalaccel5 outlives kwin).
    if [ -n "$session" ] && kill -TERM "-$session" 2>/dev/null; then
        tries=0
        while kill -0 "-$session" 2>/dev/null && [ $tries -lt 50 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -KILL "-$session" 2>/dev/null
    fi
    [ -n "${pelm_xvfb:-}" ] && kill "$pelm_xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../../scripts/xvfb.sh"
pelm_start_xvfb "$work" || skip "no X server could start"

# kwin and everything else keep their settings and sockets in the work folder.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
unset DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# The session's output goes to files, never to a pipe that a test runner would wait on.
# setsid makes the session a process group of its own, so that cleanup can end all of it.
setsid dbus-run-session -- sh -c '
    work=$1
    shift
    kwin_x11 --replace >"$work/kwin.log" 2>&1 &
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        [ $tries -lt 200 ] || { echo "kwin_x11 did not start" >"$work/no-wm"; exit 1; }
        sleep 0.1
    done
    sleep 1 # let kwin finish taking over the screen
    cd "$work" && QT_QPA_PLATFORM=xcb "$@"
' sh "$work" "$tests" "$@" >"$work/session.log" 2>&1 </dev/null &
session=$!
wait "$session"
status=$?
cat "$work/session.log"
if [ -e "$work/no-wm" ]; then
    sed 's/^/  kwin: /' "$work/kwin.log" | tail -20
    skip "kwin_x11 could not start on the X server"
fi
[ $status -eq 0 ] || sed 's/^/  kwin: /' "$work/kwin.log" | tail -20
exit $status
