#!/usr/bin/env bash
# The Windows program as a screen reader sees it from another process under
# wine: each control's name, role and value through MSAA, the same as the
# Linux program gives through AT-SPI.
#   accessibility_test.sh PROGRAM.exe ACCESSIBLE_READER.exe
set -euo pipefail
program="$1"
reader="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/../../platform/win32/run_under_wine.sh" --driver /bin/bash -c '
    wine "$1" &
    pid=$!
    status=0
    wine "$2" "Rundreim-Problem" >"$3" || status=$?
    window=$(xdotool search --onlyvisible --name "^Rundreim-Problem$" | head -n 1)
    [[ -z "$window" ]] || wmctrl -i -c "$window"
    wait $pid || status=$?
    exit $status
' run "$program" "$reader" "$work/read" || { echo "FAIL: the program could not be read" >&2; exit 1; }
tr -d '\r' <"$work/read" >"$work/lines"
cat "$work/lines"

failures=0
# control, role (own: Windows' own for the class), name, value (- : not looked at)
while IFS='|' read -r control role name value; do
    line=$(grep "^control=$control|" "$work/lines" || true)
    if [[ -z "$line" ]]; then
        echo "FAIL: $control was not read" >&2
        failures=$((failures + 1))
        continue
    fi
    got() { sed -n "s/.*|$1=\\([^|]*\\).*/\\1/p" <<<"$line"; }
    # Windows gives a list, a push button; wine's oleacc calls them client
    # areas. Either way the program passes Windows' own role on.
    [[ "$role" != own ]] || role=$(got ownRole)
    [[ "$(got role)" == "$role" ]] || { echo "FAIL: $control role $(got role), expected $role" >&2; failures=$((failures + 1)); }
    [[ "$(got name)" == "$name" ]] || { echo "FAIL: $control name '$(got name)', expected '$name'" >&2; failures=$((failures + 1)); }
    if [[ "$value" != - && "$(got value)" != "$value" ]]; then
        echo "FAIL: $control value '$(got value)', expected '$value'" >&2
        failures=$((failures + 1))
    fi
done <<'TABLE'
Edit1|42|Personenzahl|100
Edit2|42|Abzählweite|3
SpinEdit1|52|Personenzahl|41
SpinEdit2|52|Abzählweite|3
Liste|own|Reihenfolge|-
Memo1|42|Protokoll|-
Paintbox|10|Kreis|-
Button1|own|Berechnung|-
Button2|own|Zurücksetzen|-
TABLE
# Walking down from the window, as a reader does, reaches them too: the spin
# edits with their fields inside, named alike.
for wanted in "10 Rundreim-Problem" "42 Personenzahl" "52 Personenzahl" "52 Abzählweite" \
    "42 Protokoll" "10 Kreis"; do
    grep -q "^tree= *$wanted\$" "$work/lines" || {
        echo "FAIL: the tree has no '$wanted'" >&2
        failures=$((failures + 1))
    }
done
grep -A1 "^tree= *52 Abzählweite$" "$work/lines" | grep -q "^tree= *42 Abzählweite$" || {
    echo "FAIL: the spin edit's field is not beneath it under its name" >&2
    failures=$((failures + 1))
}
((failures == 0)) || exit 1
echo "names, roles and values as on Linux"
