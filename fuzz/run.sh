#!/usr/bin/env bash
# Runs the fuzz targets one after the other: first every saved reproducer in
# fuzz/regressions/<target>/ once, then SECONDS of fuzzing from the seed corpus
# fuzz/corpus/<target>/ plus what earlier runs found (kept in BUILD/fuzz/work/).
# A finding stops with exit status 1; its input is saved as BUILD/fuzz/findings/<target>-crash-*.
#
# Inputs may grow to MAX_LEN bytes (256 KiB); those of fuzz_scan, fuzz_scan_lines and
# fuzz_scan_failures (one thread, small texts) to SMALL_MAX_LEN (72 KiB). libFuzzer
# lets them grow a few bytes at a time, after -len_control times the log of the
# length runs without a new input. Its default of 100 kept fuzz_scan at 130 bytes for
# 15 minutes. At LEN_CONTROL (4) fuzz_scan's largest input in `make fuzz-long`'s hour
# was 37.7 KB after 5 minutes, passed 64 KiB after 12 and was 73.6 KB from 15 minutes
# on (2027-01-02, one core). The largest input stays a little below the cap, as
# shorter inputs with the same features replace it: under a cap of 64 KiB it came to
# 65,377 bytes at best in an hour and ended at 64,020, hence the 72 KiB. The other
# targets keep the default.
# A text needs about 100 KB before the scan looks its words up on a second thread
# (16 Ki words) and the fold shares its work out (20 000 distinct texts):
# fuzz_scan_large makes the checks of the three on four threads and mutates a seed
# made here (too large to keep in git): 22 000 distinct words, some capitalised.
# Every fuzz_scan target replays fuzz/regressions/fuzz_scan/.
#
#   fuzz/run.sh BUILD SECONDS [TARGET...]     e.g. fuzz/run.sh build-f 60
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
shift 2
targets=("$@")
((${#targets[@]})) || targets=(fuzz_scan fuzz_scan_lines fuzz_scan_failures fuzz_scan_large
  fuzz_paste fuzz_fold fuzz_chunks fuzz_documents fuzz_occurrences)

# A target's memory (rss in the log) grows for minutes without a leak: ASan's
# quarantine holds up to 256 MiB of freed blocks, its allocator keeps the peak of
# each block size as the inputs lengthen, and the corpus grows. fuzz_chunks rose from
# 64 to 480 MB in its first 5 600 inputs, then slowly; given the same 150 inputs six
# times over with quarantine_size_mb=8, it rose by 10, 3, 6, 0 and 2 MB a pass, to
# 133 MB (2027-01-02). LeakSanitizer, on in every run, found nothing.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
max_len=${MAX_LEN:-262144}
small_max_len=${SMALL_MAX_LEN:-73728}
len_control=${LEN_CONTROL:-4}

# 22 000 distinct words of a few letters and an e, every seventh capitalised, twelve
# to a CR LF line: about 115 KB.
many_words() {
  LC_ALL=C awk 'BEGIN {
    for (i = 0; i < 22000; i++) {
      w = ""; n = i
      do { w = w sprintf("%c", 97 + n % 26); n = int(n / 26) } while (n > 0)
      w = w "e"
      if (i % 7 == 0) w = toupper(substr(w, 1, 1)) substr(w, 2)
      printf "%s%s", w, (i % 12 == 11 ? "\r\n" : " ")
    }
  }'
}
large_seeds=$build/fuzz/seeds/fuzz_scan_large
mkdir -p "$large_seeds"
[[ -s $large_seeds/many-words.txt ]] || many_words >"$large_seeds/many-words.txt"

# The targets on one thread, for small texts.
small_scan() { [[ $1 == fuzz_scan || $1 == fuzz_scan_lines || $1 == fuzz_scan_failures ]]; }

# session TARGET SECONDS MAX_LEN CORPUS...: fuzzes TARGET for SECONDS; new inputs go
# to the first CORPUS folder. A finding stops the run.
session() {
  local t=$1 time=$2 len=$3
  shift 3
  local name=$t log=$build/fuzz/$t.log growth=()
  if small_scan "$t"; then growth=(-len_control="$len_control"); fi
  mkdir -p "$1"
  echo "== $name: $time s"
  if ! "$build/fuzz/$t" -max_total_time="$time" -max_len="$len" "${growth[@]}" -timeout=30 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/findings/$name-" "$@" \
      >"$log" 2>&1; then
    grep -E "INVARIANT|ERROR|SUMMARY|Test unit written" "$log" || tail -30 "$log"
    echo "$name: FINDING (full log: $log)" >&2
    exit 1
  fi
  grep -E "stat::number_of_executed_units|DONE" "$log" | tail -2
}

mkdir -p "$build/fuzz/findings"
for t in "${targets[@]}"; do
  saved=fuzz/regressions/$t
  [[ $t == fuzz_scan* ]] && saved=fuzz/regressions/fuzz_scan
  if compgen -G "$saved/*" >/dev/null; then
    echo "== $t: saved reproducers"
    if ! "$build/fuzz/$t" "$saved"/* >"$build/fuzz/$t-regressions.log" 2>&1; then
      grep -E "^Running|INVARIANT|ERROR|SUMMARY" "$build/fuzz/$t-regressions.log" >&2
      echo "$t: a saved reproducer fails again" >&2
      exit 1
    fi
  fi
  if small_scan "$t"; then
    session "$t" "$seconds" "$small_max_len" "$build/fuzz/work/$t" fuzz/corpus/fuzz_scan
  elif [[ $t == fuzz_occurrences ]]; then # text files, as the scan's
    session "$t" "$seconds" 65536 "$build/fuzz/work/$t" fuzz/corpus/fuzz_scan
  elif [[ $t == fuzz_scan_large ]]; then
    session "$t" "$seconds" "$max_len" "$build/fuzz/work/$t" "$large_seeds"
  else
    session "$t" "$seconds" "$max_len" "$build/fuzz/work/$t" "fuzz/corpus/$t"
  fi
done
