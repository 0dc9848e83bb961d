#!/usr/bin/env bash
# Builds the Debian package, unpacks it as dpkg would and checks what it
# installs: the files, the dependencies, and that the program starts.
# Usage: deb_test.sh CPACK BUILD_DIR SOURCE_DIR SCRATCH_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3 scratch=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$scratch/prundreim_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); made: $(cd "$scratch" && echo *.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == prundreim ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
# Computed from the program, so the libraries it links are all there.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ $depends == *"$library "* || $depends == *"$library," || $depends == *"$library" ]] ||
        fail "Depends lacks $library: $depends"
done

# The extended description in lines that fit an 80-column terminal.
long_lines=$(field Description | awk 'NR > 1 && length($0) > 80')
[[ -z $long_lines ]] || fail "description lines over 80 characters:"$'\n'"$long_lines"

# Exactly these files, all under /usr.
expected=(
    ./usr/bin/prundreim
    ./usr/share/applications/de.rundreim.Rundreim.desktop
    ./usr/share/doc/prundreim/changelog.gz
    ./usr/share/doc/prundreim/copyright
    ./usr/share/metainfo/de.rundreim.Rundreim.metainfo.xml
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/de.rundreim.Rundreim.png")
done
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $files == "$wanted" ]] || fail "files differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$files"))"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
[[ -x $root/usr/bin/prundreim ]] || fail "usr/bin/prundreim is not executable"
cmp "$root/usr/share/applications/de.rundreim.Rundreim.desktop" \
    "$source/app/data/de.rundreim.Rundreim.desktop" || fail "desktop entry differs"
cmp "$root/usr/share/metainfo/de.rundreim.Rundreim.metainfo.xml" \
    "$source/app/data/de.rundreim.Rundreim.metainfo.xml" || fail "metainfo differs"
cmp "$root/usr/share/icons/hicolor/64x64/apps/de.rundreim.Rundreim.png" \
    "$source/app/prundreim.png" || fail "64x64 icon is not the program's icon"
for size in "${sizes[@]}"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/de.rundreim.Rundreim.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "${size}x${size} icon is $(file -b "$icon")"
done

cmp "$root/usr/share/doc/prundreim/copyright" "$source/app/data/debian/copyright" ||
    fail "copyright differs"
# The changelog's latest entry is this version's.
latest=$(gzip -dc "$root/usr/share/doc/prundreim/changelog.gz" | head -n 1)
[[ $latest == "prundreim ($version) "* ]] ||
    fail "changelog begins with '$latest', not with version $version"

# What Debian requires of a package: lintian finds no error.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian reports errors"; }

# The unpacked program starts and stays up until it is ended.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/prundreim" >"$scratch/program.log" 2>&1 &
program=$!
sleep 2
if ! kill -0 "$program" 2>/dev/null; then
    wait "$program" && status=0 || status=$?
    cat "$scratch/program.log" >&2
    fail "the unpacked program ended by itself after less than 2 s (exit code $status)"
fi
kill "$program"
wait "$program" || true
echo "OK: $(basename "$deb"), Depends: $depends"
