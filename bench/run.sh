#!/usr/bin/env bash
# Times telsom-scan beside `wc -lwm` on generated Dutch-like texts of 10 and 100 MB
# (code page 1252), and on the UTF-8 copy of the 100 MB text.
#
#   bash bench/run.sh BUILD_DIR        (or: make bench)
#
# The texts are generated once into bench/data (not versioned; the generator is
# deterministic, so every machine measures the same bytes). Each command runs three
# times after a warm-up read that puts the file in the page cache; the best wall
# time counts. Peak memory is the largest resident set /usr/bin/time reports.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
scan=$build/src/cli/telsom-scan
gen=$build/bench/telsom-gen-text
data=$root/bench/data
runs=3

readability=$build/bench/telsom-readability-bench
explorer=$build/bench/telsom-explorer-bench
for tool in "$scan" "$gen" "$readability"; do
  [[ -x $tool ]] || { echo "run.sh: $tool missing: build first (make build)" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "run.sh: /usr/bin/time missing (Debian package: time)" >&2; exit 1; }

mkdir -p "$data"
for size in 10 100; do
  file=$data/text$size.txt
  if [[ ! -f $file ]]; then
    echo "generating $file ..."
    "$gen" --size="${size}M" "$file.part"
    mv "$file.part" "$file"
  fi
done

# The UTF-8 copy of the 100 MB text: the same text, its accented letters two bytes each.
utf8=$data/text100-utf8.txt
if [[ ! -f $utf8 ]]; then
  echo "generating $utf8 ..."
  iconv -f WINDOWS-1252 -t UTF-8 "$data/text100.txt" >"$utf8.part"
  mv "$utf8.part" "$utf8"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# measure CMD...: runs CMD $runs times with output to /dev/null; sets best (wall
# seconds), cpu (user + system seconds of that run) and peak (KiB, over all runs).
measure() {
  local i start end ns rss user sys
  best=
  peak=0
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$tmp/time" "$@" >/dev/null
    end=$(date +%s%N)
    ns=$((end - start))
    read -r rss user sys < <(tail -n 1 "$tmp/time")
    if [[ -z $best ]] || ((ns < best)); then
      best=$ns
      cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    fi
    if ((rss > peak)); then peak=$rss; fi
  done
  best=$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')
}

echo
echo "telsom-scan: $scan FILE > /dev/null"
echo "wc:          LC_ALL=C wc -lwm FILE > /dev/null"
echo "best of $runs wall-clock runs each (CPU seconds of that run in brackets), page cache warm"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-12s %10s %20s %18s %10s %14s\n' file bytes telsom-scan wc telsom/wc "telsom peak"

declare -A scanTime
for size in 100 10; do
  file=$data/text$size.txt
  cat "$file" >/dev/null
  measure "$scan" "$file"
  scanTime[$size]=$best
  scanCpu=$cpu
  scanPeak=$peak
  measure env LC_ALL=C wc -lwm "$file"
  wcTime=$best
  wcCpu=$cpu
  printf '%-12s %10s %9s s (%6s) %7s s (%6s) %10s %10s MiB\n' "text$size.txt" \
    "$(stat -c %s "$file")" "${scanTime[$size]}" "$scanCpu" "$wcTime" "$wcCpu" \
    "$(awk -v a="${scanTime[$size]}" -v b="$wcTime" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v k="$scanPeak" 'BEGIN { printf "%.1f", k / 1024 }')"
done

cat "$utf8" >/dev/null
measure "$scan" "$utf8"
utf8Time=$best
printf '%-12s %10s %9s s (%6s) %28s %10s MiB\n' "text100-utf8" "$(stat -c %s "$utf8")" \
  "$utf8Time" "$cpu" "" "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"

echo
echo "time UTF-8 copy / time code page 1252 text (100 MB): $(awk -v a="$utf8Time" \
  -v b="${scanTime[100]}" 'BEGIN { printf "%.2f", a / b }')"
echo "time 10 MB / time 100 MB (telsom-scan): $(awk -v a="${scanTime[10]}" -v b="${scanTime[100]}" \
  'BEGIN { printf "%.3f", a / b }')"
# The 100 MB text on 1, 2 and all cores: telsom-scan and wc in alternating pairs, each
# pair's ratio taken at the same moment, and the median of the ratios (the machine's
# speed drifts between pairs, hardly within one).
pairs=7
all=$(nproc)
wall() { # prints the wall seconds of one run of CMD...
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# by_cores HEAD_A HEAD_B A B: the commands A and B (words split at blanks; each gets
# the 100 MB text last) in alternating pairs on 1, 2 and all cores; prints the medians
# of their times and of the pairs' ratios A / B.
by_cores() {
  local head_a=$1 head_b=$2 a b cores cpus i ta tb file=$data/text100.txt
  read -ra a <<<"$3"
  read -ra b <<<"$4"
  printf '%-6s %12s %12s %10s\n' cores "$head_a" "$head_b" "$head_a/$head_b"
  for cores in 1 2 "$all"; do
    cpus=0-$((cores - 1))
    : >"$tmp/ratios"
    : >"$tmp/a"
    : >"$tmp/b"
    for ((i = 0; i < pairs; i++)); do
      ta=$(wall taskset -c "$cpus" "${a[@]}" "$file")
      tb=$(wall taskset -c "$cpus" "${b[@]}" "$file")
      echo "$ta" >>"$tmp/a"
      echo "$tb" >>"$tmp/b"
      awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f\n", a / b }' >>"$tmp/ratios"
    done
    printf '%-6s %10s s %10s s %10s\n' "$cores" "$(median <"$tmp/a")" "$(median <"$tmp/b")" \
      "$(median <"$tmp/ratios")"
  done
}
echo
echo "text100.txt by cores: median of $pairs alternating pairs (telsom-scan, then wc, same cores)"
by_cores telsom wc "$scan" "env LC_ALL=C wc -lwm"

echo
echo "targets: telsom/wc at most 0.2 on all cores, 0.5 on two, 0.94 on one;"
echo "         UTF-8 / code page 1252 at most 1.2; peak at most 100 MiB on two cores,"
echo "         200 MiB on 15; 10 MB / 100 MB about 0.10"

echo
echo "readability analyser (its own timing, the text decoded to UTF-16 first):"
"$readability" "$data/text100.txt" "$runs"

# Every occurrence of the text's most frequent word, beside the plain scan, in
# alternating pairs on 1, 2 and all cores.
echo
echo "telsom-scan --occurrences=de, then telsom-scan, text100.txt: median of $pairs alternating pairs"
by_cores occurrences scan "$scan --occurrences=de" "$scan"
echo "target: at most 1.5"

if [[ -x $explorer ]]; then # a build with the window
  echo
  echo "word explorer (offscreen), text100.txt (target: opened in under 0.3 s):"
  QT_QPA_PLATFORM=offscreen "$explorer" "$data/text100.txt" "$runs" 2>/dev/null
fi
