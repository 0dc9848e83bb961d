#!/usr/bin/env bash
# Wayland compositors find a window's desktop entry by its app id: it must be
# the entry's basename. Starts the program on a headless weston and reads the
# app id it sends from its protocol log.
# Usage: wayland_app_id_test.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program=$1 entry=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Short: the socket lives in it.
scratch=$(mktemp -d /tmp/rundreim-wayland.XXXXXX)
export XDG_RUNTIME_DIR=$scratch
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 \
    >"$scratch/weston.log" 2>&1 &
weston=$!
program_pid=
cleanup() {
    [[ -z $program_pid ]] || kill "$program_pid" 2>/dev/null || true
    kill "$weston" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

for _ in $(seq 100); do
    [[ -S $scratch/wayland-test ]] && break
    sleep 0.1
done
[[ -S $scratch/wayland-test ]] || { cat "$scratch/weston.log" >&2; fail "weston did not start"; }

WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" >/dev/null 2>"$scratch/program.log" &
program_pid=$!
for _ in $(seq 300); do
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id(' "$scratch/program.log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done

app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$scratch/program.log" |
    head -n 1)
expected=$(basename "$entry" .desktop)
[[ -n $app_id ]] || { grep -v '^\[' "$scratch/program.log" >&2; fail "the window sent no app id"; }
[[ $app_id == "$expected" ]] || fail "app id \"$app_id\", desktop entry \"$expected.desktop\""
echo "OK: app id $app_id"
