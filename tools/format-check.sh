#!/usr/bin/env bash
# Checks that every C++ file of the project reads as clang-format writes it (the style is the root's
# .clang-format); lists each file that drifts and exits non-zero when any does.
# Usage: tools/format-check.sh [--fix]   (--fix rewrites the drifting files instead)
# Only C++ files are given to clang-format: it would take CMake and shell files apart.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if ! command -v clang-format >/dev/null; then
    echo "format check: clang-format is not installed (tools/setup.sh installs it)" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

drifting=()
for file in "${files[@]}"; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || drifting+=("$file")
done
if [ ${#drifting[@]} -eq 0 ]; then
    echo "format check: ${#files[@]} files, none drifts"
    exit 0
fi
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${drifting[@]}"
    printf 'format check: rewrote %s\n' "${drifting[@]}"
    exit 0
fi
printf 'format check: %s drifts from .clang-format\n' "${drifting[@]}" >&2
echo "format check: ${#drifting[@]} of ${#files[@]} files drift (tools/format-check.sh --fix rewrites them)" >&2
exit 1
