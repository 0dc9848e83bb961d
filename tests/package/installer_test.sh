#!/usr/bin/env bash
# The Windows installer in a fresh wine prefix: it carries its version
# information and the program's icon, a silent install puts the program and
# its Start-menu entry in place, the installed program starts and
# ends with code 0 when its window is closed, and the silent uninstall
# removes both again.
#   installer_test.sh CPACK BUILD_DIR WORK_DIR RESOURCE_READER VERSION WINDOW_TEXTS
set -euo pipefail
cpack="$1"
build="$2"
work="$3"
reader="$4"
version="$5"
texts="$6"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && "$cpack" -G NSIS -B "$work/package" >/dev/null)
installer=$(ls "$work"/package/*.exe)

# Nor menu entries on the Linux desktop for the Start-menu entries
# (winemenubuilder): the test stays inside its prefix.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
DISPLAY= wineboot -i >/dev/null 2>&1 || true
wineserver -w

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What Explorer shows of the installer: version, description, copyright,
# its icon and the Windows versions it is made for.
"$here/../app/version_info_test.sh" "$reader" "$installer" "$version" --manifest --icon ||
    fail "the installer's version information"

# A dialog's texts and a screenshot of it (for a person to look at) while it
# is up; then the button given is pressed or, without one, wine stopped.
#   readDialog PROGRAM TITLE NAME [BUTTON]
readDialog() {
    "$here/../e2e/run_under_xvfb.sh" bash -c '
        wine "$1" &
        status=0
        wine "$2" "$4" >"$3.texts" || status=$?
        import -window root "$3.png" 2>/dev/null || true
        if ((status == 0 && $# > 4)); then
            wine "$2" "$4" "$5" >/dev/null || status=$?
        fi
        ((status == 0 && $# > 4)) || wineserver -k
        wineserver -w
        exit $status
    ' run "$1" "$texts" "$work/$3" "$2" "${@:4}" || fail "no dialog \"$2\" from $(basename "$1")"
    cat "$work/$3.texts"
}
# Each line must be among the dialog's texts.
expectTexts() {
    local name="$1" line
    shift
    for line in "$@"; do
        grep -q -x -F -- "$line" "$work/$name.texts" || fail "$name: no '$line'"
    done
}

# The installer's pages are German: its first page, then it is stopped
# before it installs anything.
readDialog "$installer" "Installation von Rundreim-Problem" installer
expectTexts installer "Button=&Weiter >" "Button=Abbrechen" \
    "Static=Willkommen zur Installation von Rundreim-Problem"

# The whole registry, one line per key ("[key]") and per value ("[key] value"),
# sorted.
snapshot() {
    DISPLAY= wine regedit /E "$work/registry.export"
    wineserver -w
    iconv -f UTF-16LE -t UTF-8 "$work/registry.export" | tr -d '\r' |
        awk '/^\[/ { key = $0; print key; next }
             /^$/ { next }
             { line = line $0; if (sub(/\\$/, "", line)) next; print key " " line; line = "" }' |
        LC_ALL=C sort >"$1"
    rm "$work/registry.export"
}
# The keys whose lines are new or changed in the second snapshot, or gone from
# it, leaving out what wine writes of its own, unless it names the program:
# the display adapters and monitors, written anew for each X display wine
# meets (it meets one when the program starts), and the settings of wine's
# debugger and its console, written when some wine process crashes (now and
# then one does as its X display goes away; the program's own exit code is
# checked above).
changedKeys() {
    LC_ALL=C comm -3 "$1" "$2" | sed 's/^\t//' >"$work/registry.changed"
    if grep -q -F '\Software\Wine\WineDbg]' "$work/registry.changed"; then
        echo "note: wine's debugger ran meanwhile" >&2
    fi
    {
        grep -v -i -E '^\[HKEY_LOCAL_MACHINE\\(Hardware\\DEVICEMAP\\VIDEO|System\\CurrentControlSet\\(Control\\Video|Control\\Class\\\{4D36E96[8E]-E325-11CE-BFC1-08002BE10318\}|Enum\\DISPLAY|Hardware Profiles\\Current\\System\\CurrentControlSet\\Control\\Video))[]\\]' "$work/registry.changed" |
            grep -v -E '^\[HKEY_USERS\\[^\\]+\\(Console|Software\\Wine\\WineDbg)[]\\]' || true
        grep -i rundreim "$work/registry.changed" || true
    } | sed 's/\] .*/]/' | LC_ALL=C sort -u
}
snapshot "$work/registry.before"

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
# The snapshots see what the installer writes: its uninstall entry and the
# key of its vendor.
snapshot "$work/registry.installed"
echo "registry keys the install added or changed:"
changedKeys "$work/registry.before" "$work/registry.installed" | tee "$work/registry.added"
grep -q -F '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\' "$work/registry.added" ||
    fail "the registry snapshot shows no uninstall entry"
grep -q -F '[HKEY_LOCAL_MACHINE\Software\Rundreim]' "$work/registry.added" ||
    fail "the registry snapshot shows no key of the vendor"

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

# The uninstaller asks in German too, and shows the program's icon; its
# first page is left with "Abbrechen".
readDialog "$uninstaller" "Deinstallation von Rundreim-Problem" uninstaller Abbrechen
expectTexts uninstaller "Button=&Deinstallieren" "Button=Abbrechen" \
    "Static=Rundreim-Problem wird von Ihrem Computer entfernt." "Static=Rundreim-Problem $version"
[[ -f "$program" ]] || fail "the uninstaller went on after Abbrechen"
windowsPath() {
    local absolute
    absolute="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    echo "Z:${absolute//\//\\}"
}
uninstallerIcon=$("$here/../platform/win32/run_under_wine.sh" "$reader" "$(windowsPath "$uninstaller")" \
    "$(windowsPath "$here/../../app/prundreim.ico")" | tr -d '\r' | sed -n 's/^iconImages=//p' || true)
[[ "$uninstallerIcon" == 1/1 ]] || fail "the uninstaller has not the program's icon: $uninstallerIcon"
wineserver -w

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
snapshot "$work/registry.after"
left=$(changedKeys "$work/registry.before" "$work/registry.after")
[[ -z "$left" ]] || fail "registry keys differ from before the install:"$'\n'"$left"
echo "uninstalled: nothing left, the registry as before the install"
