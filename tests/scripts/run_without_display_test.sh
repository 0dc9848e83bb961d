#!/usr/bin/env bash
# scripts/run.sh in a session without a display: it says so at once, installs
# and builds nothing, and its hint starts the program from any directory.
# Usage: run_without_display_test.sh SOURCE_DIR SCRATCH_DIR PROGRAM
# The scripts run from a copy of the repository's scripts/ whose program
# build is PROGRAM, so that the hint can start it without building it.
set -euo pipefail
scratch=$2 built=$3
source="$scratch/repo"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch/stubs" "$scratch/elsewhere" "$source/build/program/app"
cp -r "$1/scripts" "$source/scripts"
ln -s "$built" "$source/build/program/app/prundreim"
# Stand-ins that note each call; the real ones would install and build.
for tool in cmake ninja apt-get sudo dpkg-query; do
    cat >"$scratch/stubs/$tool" <<STUB
#!/usr/bin/env bash
echo "$tool \$* (in \$PWD)" >>"$scratch/calls"
[[ $tool != dpkg-query ]] || echo "install ok installed"
STUB
    chmod +x "$scratch/stubs/$tool"
done
stubbed_path="$scratch/stubs:$PATH"

cd "$scratch/elsewhere"
start=$(date +%s%N)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$stubbed_path" \
    bash "$source/scripts/run.sh" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
cat "$scratch/err"

[[ $status == 1 ]] || fail "exit code $status, not 1"
((elapsed_ms < 5000)) || fail "took $elapsed_ms ms"
[[ ! -e $scratch/calls ]] || fail "installed or built first: $(cat "$scratch/calls")"
[[ ! -s $scratch/out ]] || fail "wrote to standard output: $(cat "$scratch/out")"
grep -q "needs a display" "$scratch/err" || fail "no word of the display"

hint=$(grep "xvfb-run" "$scratch/err") || fail "no xvfb-run hint"
for script in install-deps.sh run.sh; do
    path=$(grep -o "[^ ]*/scripts/$script" <<<"$hint") || fail "hint does not name $script: $hint"
    [[ $path == /* && -f $path ]] || fail "hint's $path is not an absolute path to the script"
done

# The hint, run from elsewhere on a stand-in virtual display, installs only
# what the program needs, goes on to build (stubbed) and starts the program,
# which stays up until ended.
cat >"$scratch/stubs/xvfb-run" <<'STUB'
#!/usr/bin/env bash
while [[ $1 == -* ]]; do
    [[ $1 == -s ]] && shift
    shift
done
export DISPLAY=:stub QT_QPA_PLATFORM=offscreen
exec "$@"
STUB
chmod +x "$scratch/stubs/xvfb-run"
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$stubbed_path" \
    setsid bash -c "$hint" >"$scratch/hint.log" 2>&1 </dev/null &
session=$!
for _ in $(seq 600); do
    ps -o comm= -s "$session" | grep -q '^prundreim$' && break
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
done
sleep 1
running=$(ps -o comm= -s "$session" | grep -c '^prundreim$' || true)
kill -- -"$session" 2>/dev/null || true
wait "$session" || true
((running == 1)) || { cat "$scratch/hint.log" >&2; fail "the hint did not start the program"; }
grep -q "^cmake --build --preset program (in $source)$" "$scratch/calls" ||
    fail "hint did not build the program in the repository: $(cat "$scratch/calls")"
! grep -E "dpkg-query.* (libgtest-dev|wine|weston|clang)\b" "$scratch/calls" ||
    fail "the hint looked for the test tools too"
echo "OK: refused in $elapsed_ms ms; the hint builds and starts the program"
