#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as .clang-format
# says; prints each difference and fails when there is one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files as .clang-format says"
