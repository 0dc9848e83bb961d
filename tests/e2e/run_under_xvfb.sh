#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a small window manager,
# as a person's desktop would be.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    openbox >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 50); do
        wmctrl -m >/dev/null 2>&1 && break
        sleep 0.1
    done
    "$@"
    status=$?
    kill "$manager" 2>/dev/null || true
    exit "$status"
' run_under_xvfb "$@"
