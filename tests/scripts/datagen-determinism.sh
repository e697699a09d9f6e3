#!/usr/bin/env bash
# The data generator writes the same bytes on every run: two fresh runs match each other and the
# build's own data set.
set -euo pipefail
build=$1
generator="$build/tools/datagen/vortane-datagen"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
font=/usr/share/fonts/truetype/play/Play-Regular.ttf
licence=/usr/share/doc/fonts-play/copyright
"$generator" "$work/a" "$font" "$licence"
"$generator" "$work/b" "$font" "$licence"
diff -r "$work/a" "$work/b"
for item in data violentphrases.txt data-preview.png; do
    diff -r "$work/a/$item" "$build/stage/$item"
done
echo "two runs and the build's data set are identical"
