#!/usr/bin/env bash
# Fails on an include that runs upwards through the layers of src/, and on a Qt
# header in the core. A folder of src/ may include its own headers and those of the
# folders it may use:
#   platform  (files, decoding, memory, settings, workers)
#   words     platform
#   scan      words platform
#   report    scan words platform
#   documents platform (a document's text; its own libraries)
#   readability platform (the Dutch readability figures)
#   analysis  documents readability report scan words platform
#   cli       the core (analysis and below)
#   window    the core
#   app       window and the core
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A may=(
  [platform]="platform"
  [words]="words platform"
  [scan]="scan words platform"
  [report]="report scan words platform"
  [documents]="documents platform"
  [readability]="readability platform"
  [analysis]="analysis documents readability report scan words platform"
  [cli]="cli analysis documents readability report scan words platform"
  [window]="window analysis documents readability report scan words platform"
  [app]="app window analysis documents readability report scan words platform"
)
core="platform words scan report documents readability analysis"

status=0
for layer in "${!may[@]}"; do
  [[ -d $layer ]] || continue
  while IFS= read -r file; do
    while IFS= read -r line; do
      target=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$line")
      [[ -d $target ]] || continue # a header beside the file, or from outside src/
      if [[ " ${may[$layer]} " != *" $target "* ]]; then
        echo "layers: src/$file includes $target/, which $layer/ may not use: $line" >&2
        status=1
      fi
    done < <(grep -E '^#include "' "$file" || true)
    if [[ " $core " == *" $layer "* ]] && grep -qE '^#include <Q' "$file"; then
      echo "layers: src/$file is in the core and includes Qt" >&2
      status=1
    fi
  done < <(find "$layer" -name '*.h' -o -name '*.cpp' -o -name '*.inl' | sort)
done
if ((status == 0)); then echo "layers: every include in src/ runs downwards"; fi
exit $status
