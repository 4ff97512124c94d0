# Sourced by the Windows tests: start_display WORK_FOLDER starts Xvfb on a display number of
# its own (Xvfb writes the first free one) and openbox on it, exports DISPLAY and sets
# xvfb_pid and openbox_pid, which the caller's cleanup ends.
start_display() {
    local work="$1"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
}
