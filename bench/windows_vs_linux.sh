#!/usr/bin/env bash
# The Windows program under wine against the Linux program, side by side in
# one run on one virtual X display with openbox: the start-up (process start
# to the first face of the circle on screen, in a prepared wine prefix) and a
# full calculation of 20000 persons with step 3 (the click to the finished
# list and the emptied progress label). Prints seconds and the ratio wine/Linux.
#   bench/windows_vs_linux.sh LINUX_PROGRAM WINDOWS_PROGRAM.exe
set -euo pipefail
if [[ -z "${DISPLAY:-}" || "${1:-}" != --inside ]]; then
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    exec "$here/../tests/e2e/run_under_xvfb.sh" bash "$here/windows_vs_linux.sh" --inside "$@"
fi
shift
for tool in import xdotool xwininfo wine; do
    command -v "$tool" >/dev/null || { echo "windows_vs_linux: $tool is missing (scripts/install-deps.sh test)" >&2; exit 1; }
done
linux="$1"
windows="$2"
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$windows")" && pwd)/wine-bench}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[[ -f "$WINEPREFIX/system.reg" ]] || { DISPLAY= wineboot -i >/dev/null 2>&1 || true; wineserver -w; }

now() { date +%s.%N; }
# Darkest grey level (0..1) of a part of the screen.
darkest() { import -window root -crop "$3x$4+$1+$2" -colorspace gray -format '%[fx:minima.intensity]' info:; }
ink() { awk -v v="$(darkest "$@")" 'BEGIN { exit !(v < 0.5) }'; }

measure() {
    local start window x y
    start=$(now)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^Rundreim-Problem$' | head -n 1)
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print $4 }')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $4 }')
    # The face of person 1 stands at (293, 30) of the circle area (351, 81).
    until ink $((x + 351 + 293 + 8)) $((y + 81 + 30 + 8)) 12 12; do sleep 0.05; done
    local startup
    startup=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
    xdotool windowactivate --sync "$window"
    xdotool mousemove --sync $((x + 143)) $((y + 28)) click 1 key --clearmodifiers ctrl+a type 20000
    start=$(now)
    xdotool mousemove --sync $((x + 233)) $((y + 29)) click 1
    # The end: "Optimale Weite" on the list's top row, the blank line under
    # it, and the progress label emptied (it shows a percentage until then).
    # A fast calculation is over before a first look could see it running.
    until ink $((x + 14)) $((y + 81)) 320 14 && ! ink $((x + 14)) $((y + 95)) 320 14 &&
        ! ink $((x + 200)) $((y + 50)) 90 16; do
        sleep 0.05
    done
    local calculation
    calculation=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
    wmctrl -i -c "$window"
    wait "$pid"
    echo "$startup $calculation"
}

read -r linuxStartup linuxCalculation < <(measure "$linux")
read -r wineStartup wineCalculation < <(measure wine "$windows")
printf '%-28s %10s %10s %8s\n' "" "Linux" "wine" "ratio"
printf '%-28s %10s %10s %8.1f\n' "start-up (s)" "$linuxStartup" "$wineStartup" \
    "$(awk -v a="$wineStartup" -v b="$linuxStartup" 'BEGIN { print a / b }')"
printf '%-28s %10s %10s %8.1f\n' "calculation of 20000 (s)" "$linuxCalculation" \
    "$wineCalculation" "$(awk -v a="$wineCalculation" -v b="$linuxCalculation" 'BEGIN { print a / b }')"
