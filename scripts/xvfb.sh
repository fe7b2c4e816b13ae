# Starts a private X server; sourced by the tests and benchmarks that need one (POSIX sh).
# Usage: pelm_start_xvfb WORK-FOLDER [SCREEN]
# Xvfb chooses a free display. On success DISPLAY is set and exported and pelm_xvfb holds the
# server's process id, for the caller to end; otherwise it returns 1 after printing the tail of
# the server's log.
pelm_start_xvfb() {
    # Its output goes to a file: a server left running must hold no test runner's pipe.
    Xvfb -displayfd 3 -screen 0 "${2:-1280x1024x24}" -nolisten tcp 3>"$1/display" \
        >"$1/xvfb.log" 2>&1 &
    pelm_xvfb=$!
    pelm_display=
    pelm_tries=0
    while [ -z "$pelm_display" ] && [ $pelm_tries -lt 100 ]; do
        kill -0 "$pelm_xvfb" 2>/dev/null || break
        pelm_display=$(cat "$1/display" 2>/dev/null)
        [ -n "$pelm_display" ] || sleep 0.1
        pelm_tries=$((pelm_tries + 1))
    done
    if [ -z "$pelm_display" ]; then
        sed 's/^/  Xvfb: /' "$1/xvfb.log" | tail -5
        return 1
    fi
    DISPLAY=:$pelm_display
    export DISPLAY
}
