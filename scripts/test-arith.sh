#!/usr/bin/env bash
# The arithmetic beyond the two preset runs: its tests once per kernel set
# (so the baseline and AVX2 kernels run on an AVX-512 machine too; the tests'
# own main reads RUNDREIM_ARITH_KERNEL, the program never does), its fuzz
# target, and its Windows build under wine. Expects the release build of
# scripts/test.sh; builds arith_tests there if it is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

release=build/release
cmake --build "$release" --target arith_tests -j2

for kernel in baseline avx2 avx512; do
    echo "arith_tests with RUNDREIM_ARITH_KERNEL=$kernel"
    RUNDREIM_ARITH_KERNEL=$kernel "$release/tests/arith_tests" --gtest_brief=1
done

scripts/fuzz.sh

if command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v wine >/dev/null; then
    windows=build/windows
    cmake -S tests/windows -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/tests/windows/mingw-w64.cmake" >/dev/null
    cmake --build "$windows" --target arith_tests -j2
    export WINEPREFIX="$PWD/$windows/wine" WINEDEBUG=-all
    for kernel in baseline avx2 avx512; do
        echo "arith_tests.exe under wine with RUNDREIM_ARITH_KERNEL=$kernel"
        RUNDREIM_ARITH_KERNEL=$kernel wine "$windows/arith_tests.exe" --gtest_brief=1
    done
else
    echo "arith for Windows: MinGW-w64 or wine not installed, skipped"
fi
