#!/usr/bin/env bash
# Times two commands in alternating pairs on one file and prints each one's median
# wall and CPU time and the median of the pair differences: on a machine whose speed
# drifts from run to run, the pairs see the same moment.
#
#   bash bench/pairs.sh PAIRS FILE COMMAND_A COMMAND_B
#   e.g. bash bench/pairs.sh 15 bench/data/text100.txt "old/telsom-scan" "taskset -c 0 build/src/cli/telsom-scan"
#
# Each command gets FILE as its last argument; its output is discarded.
set -euo pipefail
pairs=${1:?usage: pairs.sh PAIRS FILE COMMAND_A COMMAND_B}
file=${2:?}
a=${3:?}
b=${4:?}
[[ -x /usr/bin/time ]] || { echo "pairs.sh: /usr/bin/time missing (Debian package: time)" >&2; exit 1; }
cat "$file" >/dev/null # into the page cache

run() { # prints "wall cpu"
  local out
  out=$({ /usr/bin/time -f "%e %U %S" $1 "$file" >/dev/null; } 2>&1 | tail -1)
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<<"$out"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((i = 0; i < pairs; ++i)); do
  echo "$(run "$a") $(run "$b")" >>"$results"
done
printf 'A wall %s s, cpu %s s\n' "$(cut -d' ' -f1 "$results" | median)" "$(cut -d' ' -f2 "$results" | median)"
printf 'B wall %s s, cpu %s s\n' "$(cut -d' ' -f3 "$results" | median)" "$(cut -d' ' -f4 "$results" | median)"
printf 'B - A wall: median %s s over %d pairs\n' "$(awk '{ printf "%.3f\n", $3 - $1 }' "$results" | median)" "$pairs"
