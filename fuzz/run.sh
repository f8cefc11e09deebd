#!/usr/bin/env bash
# Runs the fuzz targets one after the other: first every saved reproducer in
# fuzz/regressions/<target>/ once, then SECONDS of fuzzing from the seed corpus
# fuzz/corpus/<target>/ plus what earlier runs found (kept in BUILD/fuzz/work/).
# A finding stops with exit status 1; its input is saved as BUILD/fuzz/findings/<target>-crash-*.
#
#   fuzz/run.sh BUILD SECONDS [TARGET...]     e.g. fuzz/run.sh build-f 60
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
shift 2
targets=("$@")
((${#targets[@]})) || targets=(fuzz_scan fuzz_paste fuzz_fold)

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

mkdir -p "$build/fuzz/findings"
for t in "${targets[@]}"; do
  bin=$build/fuzz/$t
  work=$build/fuzz/work/$t
  mkdir -p "$work"
  if compgen -G "fuzz/regressions/$t/*" >/dev/null; then
    echo "== $t: saved reproducers"
    if ! "$bin" "fuzz/regressions/$t"/* >"$build/fuzz/$t-regressions.log" 2>&1; then
      grep -E "^Running|INVARIANT|ERROR|SUMMARY" "$build/fuzz/$t-regressions.log" >&2
      echo "$t: a saved reproducer fails again" >&2
      exit 1
    fi
  fi
  echo "== $t: ${seconds} s"
  log=$build/fuzz/$t.log
  if ! "$bin" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E "INVARIANT|ERROR|SUMMARY|Test unit written" "$log" || tail -30 "$log"
    echo "$t: FINDING (full log: $log)" >&2
    exit 1
  fi
  grep -E "stat::number_of_executed_units|DONE" "$log" | tail -2
done
