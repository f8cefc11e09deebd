#!/usr/bin/env bash
# Measures what a cancelled scan leaves held: opens a large text of distinct words in
# the window (offscreen) and clicks Annuleren, and prints the resident set before the
# command, at the cancel and once the stopped work has ended (telsom-cancel-memory).
# Three cancels: while the file is read, once the scan holds a gibibyte more than
# before; the same with the 10 MB benchmark text shown in the window; and while the
# list is folded, once the whole file is read.
#
#   bash bench/cancel_memory.sh BUILD_DIR [WORDS]      (default 40000000 words)
#
# The text, WORDS distinct words of seven letters, 25 to a line (8 bytes a word: 320 MB
# for 40 M), is made once into bench/data. No word repeats, so every word read stays in
# the scan's table: the worst case for the memory a cancel must hand back.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
words=${2:-40000000}
tool=$build/bench/telsom-cancel-memory
gen=$build/bench/telsom-gen-text
for t in "$tool" "$gen"; do
  [[ -x $t ]] || { echo "cancel_memory.sh: $t missing: build first (make build)" >&2; exit 1; }
done

data=$root/bench/data
file=$data/distinct$words.txt
mkdir -p "$data"
if [[ ! -f $file ]]; then
  echo "generating $file ..."
  # i * 7919 mod 26^7 is a permutation (7919 is prime, not 2 or 13): every word differs.
  LC_ALL=C awk -v n="$words" 'BEGIN {
    m = 26 ^ 7
    for (i = 0; i < n; i++) {
      v = (i * 7919) % m; w = ""
      for (k = 0; k < 7; k++) { w = w sprintf("%c", 97 + v % 26); v = int(v / 26) }
      printf "%s%s", w, (i % 25 == 24 ? "\n" : " ")
    }
  }' >"$file.part"
  mv "$file.part" "$file"
fi
shown=$data/text10.txt # as bench/run.sh makes it
if [[ ! -f $shown ]]; then
  "$gen" --size=10M "$shown.part"
  mv "$shown.part" "$shown"
fi
cat "$file" >/dev/null # into the page cache: the scan then runs at its own speed
echo "$file: $(stat -c %s "$file") bytes, $words distinct words; $(nproc) cores"
for run in "" "--first=$shown" "--at=fold"; do
  echo
  echo "== telsom-cancel-memory $run"
  QT_QPA_PLATFORM=offscreen "$tool" $run "$file" 2>&1 | grep -v '^QStandardPaths:'
done
