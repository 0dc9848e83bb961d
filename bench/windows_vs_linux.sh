#!/usr/bin/env bash
# The Windows program under wine against the Linux program, side by side in
# one run on one virtual X display with openbox: the start-up (process start
# to the window's first paint, in a prepared wine prefix) and the wait from
# the release of the mouse button on "Berechnung" to the finished list on
# screen for 42, 1000, 5000 and 20000 persons at step 3. The measuring is
# display_wait's (bench/display_wait.cpp), with one repetition unless
# RUNDREIM_BENCH_REPETITIONS says otherwise; its column "last/first" is the
# ratio wine/Linux.
#   bench/windows_vs_linux.sh LINUX_PROGRAM WINDOWS_PROGRAM.exe
# display_wait and empty_window come from the release build next to the Linux
# program's (build/release/bench), or from DISPLAY_WAIT_DIR.
set -euo pipefail
if [[ -z "${DISPLAY:-}" || "${1:-}" != --inside ]]; then
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    exec "$here/../tests/e2e/run_under_xvfb.sh" bash "$here/windows_vs_linux.sh" --inside "$@"
fi
shift
for tool in xdotool xwininfo wmctrl wine; do
    command -v "$tool" >/dev/null || { echo "windows_vs_linux: $tool is missing (scripts/install-deps.sh test)" >&2; exit 1; }
done
linux="$(realpath "$1")"
windows="$(realpath "$2")"
tools="${DISPLAY_WAIT_DIR:-$(dirname "$linux")/../bench}"
for tool in display_wait empty_window; do
    [[ -x "$tools/$tool" ]] || { echo "windows_vs_linux: $tools/$tool is not built (cmake --build --preset release)" >&2; exit 1; }
done
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$windows")" && pwd)/wine-bench}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -f "$WINEPREFIX/system.reg" ]] || { DISPLAY= wineboot -i >/dev/null 2>&1 || true; wineserver -w; }
# wine's own services, up before the clock starts, as on a desktop in use
wine cmd /c exit >/dev/null 2>&1 || true

export RUNDREIM_BENCH_REPETITIONS="${RUNDREIM_BENCH_REPETITIONS:-1}"
"$tools/display_wait" "$tools/empty_window" "$linux" "$windows"
