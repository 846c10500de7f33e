#!/usr/bin/env bash
# Runs every fuzz target for at least RUNS inputs, one target after another,
# each spread over JOBS processes at once that start from copies of its seed
# corpus (fuzz/corpus/TARGET/), so that a slow target gets the whole machine
# in its turn. Fails when any process finds a crash, a sanitizer report, a
# timeout or an out-of-memory, and when a target cannot reach RUNS inputs
# within MAX_SECONDS. What a failing run found is kept under FINDINGS
# (default: build/fuzz/findings); add it to the target's seed corpus, with a
# test, when the fault is fixed or handed on.
#
#   fuzz/run_fuzzers.sh BIN_DIR [RUNS]      (RUNS: default 100000)
#   environment: FUZZ_JOBS (default: every core), FUZZ_MAX_SECONDS
#                (a target's limit, default 900), FINDINGS
set -uo pipefail

bin_dir=${1:?usage: run_fuzzers.sh BIN_DIR [RUNS]}
runs=${2:-100000}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$cores}
max_seconds=${FUZZ_MAX_SECONDS:-900}
here=$(cd "$(dirname "$0")" && pwd)
findings=${FINDINGS:-$(dirname "$bin_dir")/findings}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

export TZ=America/Los_Angeles LANG=en_US.UTF-8
# Short allocation stacks and a smaller quarantine make each input far cheaper
# in time and memory; rerun a finding with the defaults for its full report.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:malloc_context_size=8:quarantine_size_mb=32
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# The inputs a job's log says it ran.
executed() { grep -o 'stat::number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$' || echo 0; }

status=0
for corpus in "$here"/corpus/*/; do
  target=$(basename "$corpus")
  fuzzer="$bin_dir/fuzz_$target"
  if [ ! -x "$fuzzer" ]; then
    echo "missing fuzz target $fuzzer" >&2
    exit 1
  fi
  mkdir -p "$findings/$target"
  start=$SECONDS
  pids=()
  for job in $(seq 1 "$jobs"); do
    mkdir -p "$work/$target/$job"
    cp "$corpus"/* "$work/$target/$job/"
    "$fuzzer" "$work/$target/$job" -runs=$(((runs + jobs - 1) / jobs)) -max_total_time="$max_seconds" \
      -seed="$job" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/$target/" >"$work/$target/$job.log" 2>&1 &
    pids+=($!)
  done
  total=0
  faulty=()
  for job in $(seq 1 "$jobs"); do
    wait "${pids[$((job - 1))]}" || faulty+=("$job")
    total=$((total + $(executed "$work/$target/$job.log")))
  done
  if [ ${#faulty[@]} -gt 0 ]; then
    status=1
    echo "fuzz_$target FOUND A FAULT (input kept in $findings/$target):"
    tail -n 60 "$work/$target/${faulty[0]}.log"
  elif [ "$total" -lt "$runs" ]; then
    status=1
    echo "fuzz_$target: only $total of $runs runs in ${max_seconds} s"
  else
    echo "fuzz_$target: $total runs in $((SECONDS - start)) s over $jobs processes, no fault"
  fi
done
exit $status
