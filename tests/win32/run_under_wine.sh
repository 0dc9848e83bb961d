#!/usr/bin/env bash
# Runs a Windows program under wine on a fresh virtual X display with a
# window manager (without one wine gives no keyboard focus), in the build's
# own wine prefix, made once and reused. Passes on the program's exit code.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"
shift
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$program")" && pwd)/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# One prefix per build; tests that run at once wait for the one that makes it.
(
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        DISPLAY= wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
) 9>"${WINEPREFIX}.lock"
exec "$here/../e2e/run_under_xvfb.sh" wine "$program" "$@"
