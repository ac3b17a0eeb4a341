#!/usr/bin/env bash
# Installs the packages, then builds and runs the whole test suite twice:
# once with warnings as errors, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero when anything fails.
set -u
cd "$(dirname "$0")/.."
bash tools/deps.sh || exit 1
jobs=$(nproc)
status=0

run_suite() {  # name, cmake options...
  local name=$1; shift
  cmake -S . -B "build/$name" -DCV_WERROR=ON "$@" >/dev/null || return 1
  cmake --build "build/$name" -j "$jobs" || return 1
  (cd "build/$name" && ctest --output-on-failure -j "$jobs")
}

run_suite ci -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite asan -DCMAKE_BUILD_TYPE=Debug -DCV_SANITIZE=ON -DCV_BENCH=OFF || status=1
exit $status
