#!/usr/bin/env bash
# Runs a Windows program as run_under_wine.sh does, with wine's screen density
# set to DPI dots per inch first (the registry value LogPixels), in a wine
# prefix of its own so that the other tests keep 96 dpi, on a screen large
# enough for the window at that density.
#   run_at_density.sh DPI PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dpi="$1"
shift
program="$1"
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$program")" && pwd)/wine-density}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# A screen that holds the window at 2 × 96 dpi.
export RUNDREIM_XVFB_SCREEN="${RUNDREIM_XVFB_SCREEN:-2560x1600x24}"
(
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        DISPLAY= wineboot -i >/dev/null 2>&1 || true
    fi
    for key in 'HKCU\Control Panel\Desktop' \
        'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        DISPLAY= wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    done
    wineserver -w
) 9>"${WINEPREFIX}.lock"
RUNDREIM_DPI="$dpi" exec "$here/run_under_wine.sh" "$@"
