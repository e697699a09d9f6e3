#!/usr/bin/env bash
# Keeps the game's layers: every quoted include in the C++ files under a layer's folder must name
# that folder or one below it. Usage: check-includes.sh ROOT LAYER... (lowest first). Prints
# each include that runs upward or out of the layers and exits 1 if there is any.
set -euo pipefail
if (($# < 2)); then
    echo "usage: $0 ROOT LAYER..." >&2
    exit 2
fi
root=$1
shift

declare -A level
floor=0
for layer in "$@"; do
    # A misspelt layer would otherwise pass with nothing scanned.
    if [ ! -d "$root/$layer" ]; then
        echo "no folder $root/$layer" >&2
        exit 2
    fi
    level[$layer]=$floor
    floor=$((floor + 1))
done

# "LINE:TARGET" for each quoted include of a file.
includes() {
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" | sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/' ||
        true
}

status=0
scanned=0
for layer in "$@"; do
    while IFS= read -r -d '' file; do
        scanned=$((scanned + 1))
        where=${file#"$root"/}
        while IFS=: read -r line target; do
            top=${target%%/*}
            if [[ $target != */* || -z ${level[$top]+set} ]]; then
                echo "$where:$line: includes $target, which is in no layer"
                status=1
            elif ((level[$top] > level[$layer])); then
                echo "$where:$line: includes $target, from $top above $layer"
                status=1
            fi
        done < <(includes "$file")
    done < <(find "$root/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
done

if ((scanned == 0)); then
    echo "no C++ files under the layers in $root" >&2
    exit 2
fi
exit $status
