#!/usr/bin/env bash
# Runs a Windows program under wine on a fresh virtual X display with a
# window manager (without one wine gives no keyboard focus), in the build's
# own wine prefix, made once and reused. Passes on the program's exit code.
#   run_under_wine.sh PROGRAM.exe [ARGUMENTS...]
#   run_under_wine.sh --driver LINUX_PROGRAM [ARGUMENTS...]
# The second form runs a Linux program that starts the Windows one itself
# (the end-to-end suite); it is skipped (77) when that program is not built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
driver=false
if [[ "$1" == --driver ]]; then
    driver=true
    shift
    if [[ ! -x "$1" ]]; then
        echo "$1 is not built: build the release preset first" >&2
        exit 77
    fi
fi
program="$1"
shift
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$program")" && pwd)/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# One prefix per build; tests that run at once wait for the one that makes it.
(
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        DISPLAY= wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
) 9>"${WINEPREFIX}.lock"
if $driver; then
    exec "$here/../../e2e/run_under_xvfb.sh" "$program" "$@"
fi
exec "$here/../../e2e/run_under_xvfb.sh" wine "$program" "$@"
