#!/usr/bin/env bash
# Runs a command on a fresh virtual X display with a small window manager,
# as a person's desktop would be. Xvfb picks a free display itself
# (-displayfd): xvfb-run -a guesses one from lock files, and two runs at once
# can guess the same and end up on one server.
set -euo pipefail
scratch=$(mktemp -d)
server=
manager=
cleanUp() {
    [[ -z $manager ]] || kill "$manager" 2>/dev/null || true
    [[ -z $server ]] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
# The number is written once the server listens, with a newline after it.
for _ in $(seq 300); do
    [[ $(wc -l <"$scratch/display") -ge 1 ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [[ $(wc -l <"$scratch/display") -lt 1 ]]; then
    echo "run_under_xvfb: Xvfb did not start: $(cat "$scratch/server.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"

openbox >/dev/null 2>&1 &
manager=$!
# A loaded machine starts it slowly; without it nothing here is real.
for _ in $(seq 300); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "run_under_xvfb: openbox did not start on $DISPLAY" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
