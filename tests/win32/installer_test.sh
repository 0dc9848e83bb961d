#!/usr/bin/env bash
# The Windows installer in a fresh wine prefix: it carries its version
# information and the program's icon, a silent install puts the program and
# its Start-menu entry in place, the installed program starts and
# ends with code 0 when its window is closed, and the silent uninstall
# removes both again.
#   installer_test.sh CPACK BUILD_DIR WORK_DIR RESOURCE_READER VERSION
set -euo pipefail
cpack="$1"
build="$2"
work="$3"
reader="$4"
version="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && "$cpack" -G NSIS -B "$work/package" >/dev/null)
installer=$(ls "$work"/package/*.exe)

export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY= wineboot -i >/dev/null 2>&1 || true
wineserver -w

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What Explorer shows of the installer: version, description, copyright,
# its icon and the Windows versions it is made for.
"$here/version_info_test.sh" "$reader" "$installer" "$version" --manifest --icon ||
    fail "the installer's version information"

echo "install: wine $(basename "$installer") /S"
DISPLAY= wine "$installer" /S
wineserver -w
program="$WINEPREFIX/drive_c/Program Files/Rundreim-Problem/prundreim.exe"
uninstaller="$WINEPREFIX/drive_c/Program Files/Rundreim-Problem/Uninstall.exe"
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Rundreim-Problem/Rundreim-Problem.lnk"
[[ -f "$program" ]] || fail "no program at $program"
[[ -f "$entry" ]] || fail "no Start-menu entry at $entry"
[[ -f "$uninstaller" ]] || fail "no uninstaller at $uninstaller"
cmp -s "$program" "$build/app/prundreim.exe" || fail "the installed program is not the one built"
echo "installed: program, Start-menu entry, uninstaller"

# The installed program starts, shows its window and ends with 0 on close.
"$here/../e2e/run_under_xvfb.sh" bash -c '
    wine "$1" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Rundreim-Problem$" | head -n 1)
    [[ -n "$window" ]] || { echo "no window" >&2; kill $pid; exit 1; }
    wmctrl -i -c "$window"
    wait $pid
' run "$program" || fail "the installed program did not start and end with code 0"
wineserver -w
echo "started and closed with exit code 0"

echo "uninstall: wine Uninstall.exe /S"
DISPLAY= wine "$uninstaller" /S
wineserver -w
# The uninstaller runs on from a copy of itself: wait until it is done.
for _ in $(seq 100); do
    [[ -e "$program" || -e "$entry" ]] || break
    sleep 0.1
done
[[ ! -e "$program" ]] || fail "the program is still there"
[[ ! -e "$entry" ]] || fail "the Start-menu entry is still there"
[[ ! -e "$(dirname "$program")" ]] || fail "the installation folder is still there"
[[ ! -e "$(dirname "$entry")" ]] || fail "the Start-menu folder is still there"
echo "uninstalled: nothing left"
