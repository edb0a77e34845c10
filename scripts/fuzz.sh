#!/usr/bin/env bash
# Runs the fuzzers side by side, all of them unless some are named. What they learn and what they
# find stays in build-fuzz/runs/NAME/.
#
#   fuzz.sh SECONDS [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."

export seconds=$1
shift
(($#)) || set -- $(basename -s _fuzzer.cpp fuzz/*_fuzzer.cpp)

run_fuzzer() {
  local name=$1 folder=build-fuzz/runs/$1
  mkdir -p "$folder/corpus"
  if ! "build-fuzz/bin/${name}_fuzzer" -max_total_time="$seconds" -timeout=25 \
    -artifact_prefix="$folder/" "$folder/corpus" "fuzz/seeds/$name" >"$folder/log" 2>&1; then
    tail -n 60 "$folder/log"
    return 1
  fi
  echo "$name: $(tail -n 1 "$folder/log")"
}
export -f run_fuzzer

printf '%s\n' "$@" | xargs -P "$(nproc)" -n 1 bash -c 'run_fuzzer "$1"' _
