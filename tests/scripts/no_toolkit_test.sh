#!/usr/bin/env bash
# The window and the circle include the platform's own headers and the
# standard library only: no toolkit's header (Qt's, Windows'), whatever its
# spelling. Prints each offending line and fails when there is one.
set -euo pipefail
root=$1
status=0
for folder in window circle; do
    while IFS= read -r line; do
        echo "toolkit header in $line"
        status=1
    done < <(grep -rnE '^\s*#\s*include\s*[<"]' "$root/$folder" --include='*.h' --include='*.cpp' |
        grep -vE '#\s*include\s*"(platform|arith|circle|window)/[a-z_]+\.h"' |
        grep -vE '#\s*include\s*<[a-z_]+>' || true)
done
# A folder that includes nothing is no proof: the check must see the includes.
if ! grep -rq '#include "platform/' "$root/window"; then
    echo "window/ includes no platform header: the check looked in the wrong place"
    status=1
fi
exit "$status"
