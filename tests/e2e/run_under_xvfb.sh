#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a small window manager,
# as a person's desktop would be.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    # A loaded machine starts it slowly; without it nothing here is real.
    for _ in $(seq 300); do
        wmctrl -m >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! wmctrl -m >/dev/null 2>&1; then
        echo "run_under_xvfb: openbox did not start on $DISPLAY" >&2
        kill "$manager" 2>/dev/null || true
        exit 1
    fi
    "$@"
    status=$?
    kill "$manager" 2>/dev/null || true
    exit "$status"
' run_under_xvfb "$@"
