#!/usr/bin/env bash
# Runs every libFuzzer harness in a build folder for a short while, seeded from fuzz/corpus/<name>,
# as many at a time as there are cores (FUZZ_JOBS overrides); each harness gets the full time.
set -euo pipefail
bin_dir=${1:?bin folder}
seconds=${2:-20}
jobs=${FUZZ_JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
fuzzers=()
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
done
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "fuzz: no harnesses built"
  exit 0
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local fuzzer=$1 name work seeds=()
  name=$(basename "$fuzzer")
  work="$logs/$name.corpus"
  mkdir -p "$work"
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  if "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" "${seeds[@]}" > "$logs/$name.log" 2>&1; then
    echo ok > "$logs/$name.rc"
  else
    echo failed > "$logs/$name.rc"
  fi
}

running=0
for fuzzer in "${fuzzers[@]}"; do
  echo "fuzz: $(basename "$fuzzer") for ${seconds}s"
  run_one "$fuzzer" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  if [ "$(cat "$logs/$name.rc" 2>/dev/null)" != ok ]; then
    tail -n 60 "$logs/$name.log"
    echo "fuzz: $name FAILED"
    failed=1
  else
    printf '%s: ' "$name"
    grep -E 'stat::number_of_executed_units' "$logs/$name.log" || echo "(no stats)"
  fi
done
exit $failed
