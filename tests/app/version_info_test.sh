#!/usr/bin/env bash
# The version information of a built Windows file, read back under wine as
# Explorer's properties read it: description, product and file version from
# the project's version, the copyright of the Debian package, the original
# file name, German as its language; with --manifest also the Windows
# versions its manifest names (7, 8, 8.1, and 10/11), with --icon that it
# carries every image of the program's icon.
#   version_info_test.sh READER.exe FILE VERSION [--manifest] [--icon]
# The wine prefix is $WINEPREFIX, prepared by run_under_wine.sh.
set -euo pipefail
reader="$1"
file="$2"
version="$3"
shift 3
manifest=false
icon=false
for option in "$@"; do
    case "$option" in
    --manifest) manifest=true ;;
    --icon) icon=true ;;
    *) echo "unknown option $option" >&2; exit 2 ;;
    esac
done
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
copyrightFile="$here/../../app/data/debian/copyright"
iconFile="$here/../../app/prundreim.ico"

# The Debian package's first copyright line: "Copyright: 2026 Rundreim".
copyright=$(sed -n 's/^Copyright: //p' "$copyrightFile" | head -n 1)
[[ -n "$copyright" ]] || { echo "FAIL: no copyright in $copyrightFile" >&2; exit 1; }
IFS=. read -r major minor patch <<<"$version"

# A Linux path as wine's drive Z: sees it.
windowsPath() {
    local absolute
    absolute="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    echo "Z:${absolute//\//\\}"
}
arguments=("$(windowsPath "$file")")
$icon && arguments+=("$(windowsPath "$iconFile")")
read=$("$here/../platform/win32/run_under_wine.sh" "$reader" "${arguments[@]}" | tr -d '\r') || {
    echo "FAIL: no version information could be read from $file" >&2
    exit 1
}
echo "$read"

failures=0
expect() {
    local key="$1" wanted="$2" got
    got=$(sed -n "s/^$key=//p" <<<"$read" | head -n 1)
    if [[ "$got" != "$wanted" ]]; then
        echo "FAIL: $key is '$got', expected '$wanted'" >&2
        failures=$((failures + 1))
    fi
}
expect fixed.FileVersion "$major.$minor.$patch.0"
expect fixed.ProductVersion "$major.$minor.$patch.0"
# German; the code page is the file's own (NSIS names Western, 1252).
[[ "$(sed -n 's/^Translation=//p' <<<"$read")" == 0407* ]] || {
    echo "FAIL: the version information is not German: $(grep Translation <<<"$read")" >&2
    failures=$((failures + 1))
}
expect FileDescription "Rundreim-Problem"
expect ProductName "Rundreim-Problem"
expect FileVersion "$version"
expect ProductVersion "$version"
expect LegalCopyright "Copyright © $copyright"
expect CompanyName "${copyright#* }"
expect OriginalFilename "$(basename "$file")"

if $manifest; then
    expect manifest 1
    wanted="{35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"
    wanted+=" {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
    got=$(sed -n 's/^supportedOS=//p' <<<"$read" | tr 'A-F' 'a-f' | sort | xargs)
    sorted=$(tr ' ' '\n' <<<"$wanted" | sort | xargs)
    if [[ "$got" != "$sorted" ]]; then
        echo "FAIL: supportedOS are '$got', expected Windows 7, 8, 8.1 and 10/11: '$sorted'" >&2
        failures=$((failures + 1))
    fi
fi
if $icon; then
    images=$(sed -n 's/^iconImages=//p' <<<"$read")
    if [[ -z "$images" || "${images%/*}" != "${images#*/}" || "${images#*/}" == 0 ]]; then
        echo "FAIL: of the program icon's images the file carries '$images'" >&2
        failures=$((failures + 1))
    fi
fi
((failures == 0)) || exit 1
echo "version information as expected"
