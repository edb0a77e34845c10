#!/usr/bin/env bash
# The proofs beyond `make test`: all of them, or those that are named.
#
#   check.sh [format] [installation] [asan] [tsan] [i386] [s390x] [clang] [fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}

# Prints what a command says only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || {
    echo "$output"
    return 1
  }
}

build() {
  quietly cmake --preset "$1"
  cmake --build "build-$1" -j "$jobs" -- --quiet -k 0
}

run_tests() {
  build "$1"
  ctest --preset "$@" -j "$jobs" | { grep -vE '^ *Start +[0-9]+:| Passed +[0-9.]+ sec$|^$'; }
}

check_format() { git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror; }

check_installation() { scripts/check_installation.sh; }

check_asan() { run_tests asan; }

check_tsan() { run_tests tsan; }

check_foreign() {
  scripts/make_sysroot.sh "$1" "build-$1/sysroot"
  run_tests "$1"
}

check_i386() { check_foreign i386; }

check_s390x() { check_foreign s390x; }

check_clang() {
  run_tests clang
  git ls-files 'src/*.cpp' | quietly xargs -P "$jobs" -n 4 clang-tidy --quiet -p build-clang
}

check_fuzz() {
  build fuzz
  scripts/fuzz.sh 10
}

(($#)) || set -- format installation asan tsan i386 s390x clang fuzz
for check; do
  echo "== $check"
  SECONDS=0
  "check_$check"
  echo "== $check is fine ($SECONDS s)"
done
