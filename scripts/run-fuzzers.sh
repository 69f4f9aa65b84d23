#!/usr/bin/env bash
# Runs every libFuzzer harness in a build folder for a short while, seeded from fuzz/corpus/<name>.
set -euo pipefail
bin_dir=${1:?bin folder}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
found=0
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  found=1
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$work" "${seeds[@]}" > "$work.log" 2>&1 || {
    tail -n 60 "$work.log"; echo "fuzz: $name FAILED"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$work.log" || true
  rm -rf "$work" "$work.log"
done
[ $found -eq 1 ] || echo "fuzz: no harnesses built"
