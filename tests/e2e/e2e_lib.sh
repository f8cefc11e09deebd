# Shared by the end-to-end scripts: reporting, waiting, and an X server (Xvfb) with a
# home of its own. Source it after setting `work` (a scratch folder the caller
# removes); the caller's cleanup stops what it started.

failures=0
xvfb_pid=

log() { printf '%s\n' "$*"; }
pass() { printf 'ok   %s\n' "$*"; }
fail() {
    printf 'FAIL %s\n' "$*"
    failures=$((failures + 1))
}
die() {
    fail "$*"
    exit 1
}

# finish: the verdict, as the exit status.
finish() {
    if ((failures)); then
        log "$failures check(s) failed"
        exit 1
    fi
    log "all checks passed"
}

stop() { # pid: end a process this script started and reap it
    [[ -n $1 ]] && kill -0 "$1" 2>/dev/null || return 0
    kill "$1" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

# retry SECONDS COMMAND...: run COMMAND every 0.1 s until it succeeds or time runs out.
retry() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
}

window_of() { # title regex: id of the first visible window with that title
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}

window_gone() { [[ -z $(window_of "$1") ]]; }

# start_display WIDTH HEIGHT: an X server on a free display, DISPLAY set to it, and
# HOME and the XDG folders in $work. Exits 77 (skipped) when none can be started.
# -displayfd: Xvfb picks a free display itself and writes its number once it accepts
# clients, so neither a fixed number nor a sleep is needed. -noreset: the server would
# otherwise reset, and turn the next program away, each time its last client leaves.
start_display() {
    if ! command -v Xvfb >/dev/null; then
        log "SKIP: Xvfb is not installed, so no X server can be started (install it: make setup)"
        exit 77
    fi
    Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display_ready() { [[ -s $work/display ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; }
    retry 15 display_ready
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [[ ! -s $work/display ]]; then
        log "SKIP: the X server Xvfb could not be started:"
        sed 's/^/  /' "$work/xvfb.log"
        exit 77
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    # A home of its own: the program must not write to the user's, and the user's
    # settings must not steer it.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    mkdir "$HOME"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    log "X server on $DISPLAY"
}
