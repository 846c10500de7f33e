#!/usr/bin/env bash
# Runs every fuzz target at once for a bounded time, each from a copy of its
# seed corpus, and fails when any of them finds a crash, a sanitizer report,
# a timeout or an out-of-memory. What a failing run found is kept under
# FINDINGS (default: build/fuzz/findings) for turning into a test.
#
#   fuzz/run_fuzzers.sh BIN_DIR [SECONDS_EACH]
set -uo pipefail

bin_dir=${1:?usage: run_fuzzers.sh BIN_DIR [SECONDS_EACH]}
seconds=${2:-45}
here=$(cd "$(dirname "$0")" && pwd)
findings=${FINDINGS:-$(dirname "$bin_dir")/findings}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

export TZ=America/Los_Angeles LANG=en_US.UTF-8
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

declare -A pids
for corpus in "$here"/corpus/*/; do
  target=$(basename "$corpus")
  fuzzer="$bin_dir/fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "missing fuzz target $fuzzer" >&2
    exit 1
  fi
  mkdir -p "$work/$target" "$findings/$target"
  cp "$corpus"/* "$work/$target/"
  "$fuzzer" "$work/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/$target/" >"$work/$target.log" 2>&1 &
  pids[$target]=$!
done

status=0
for target in "${!pids[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$')
    echo "fuzz_$target: ${runs:-?} runs, no fault"
  else
    status=1
    echo "fuzz_$target FOUND A FAULT (input kept in $findings/$target):"
    tail -n 60 "$work/$target.log"
  fi
done
exit $status
