#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a small window manager,
# as a person's desktop would be. Xvfb picks a free display itself
# (-displayfd): xvfb-run -a guesses one from lock files, and two runs at once
# can guess the same and end up on one server.
set -euo pipefail
scratch=$(mktemp -d)
server=
manager=
stopDesktop() {
    [[ -z $manager ]] || kill "$manager" 2>/dev/null || true
    [[ -z $server ]] || kill "$server" 2>/dev/null || true
    [[ -z $manager ]] || wait "$manager" 2>/dev/null || true
    [[ -z $server ]] || wait "$server" 2>/dev/null || true
    manager=
    server=
}
cleanUp() {
    stopDesktop
    rm -rf "$scratch"
}
trap cleanUp EXIT

# Xvfb and openbox on a display of Xvfb's choosing; false if either does not
# come up in 30 seconds.
startDesktop() {
    : >"$scratch/display"
    Xvfb -displayfd 3 -screen 0 "${RUNDREIM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
    server=$!
    # The number is written once the server listens, with a newline after it.
    for _ in $(seq 300); do
        [[ $(wc -l <"$scratch/display") -ge 1 ]] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $(wc -l <"$scratch/display") -lt 1 ]]; then
        echo "run_under_xvfb: Xvfb did not start: $(cat "$scratch/server.log")" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$scratch/display")"

    openbox >/dev/null 2>&1 &
    manager=$!
    # A loaded machine starts it slowly; without it nothing here is real.
    for _ in $(seq 300); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "run_under_xvfb: openbox did not start on $DISPLAY" >&2
    return 1
}

# Now and then, on a loaded machine, a fresh server and its manager never
# come to terms; a second start on another display does.
for attempt in 1 2 3; do
    startDesktop && break
    stopDesktop
    if ((attempt == 3)); then
        exit 1
    fi
done

status=0
"$@" || status=$?
exit "$status"
