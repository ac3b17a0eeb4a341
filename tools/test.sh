#!/usr/bin/env bash
# Installs the packages, then builds and runs the whole test suite twice:
# once with warnings as errors, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two, every file reader's fuzz
# target (clang, libFuzzer, with both sanitizers) runs for a few seconds.
# Exits non-zero when anything fails.
set -u
cd "$(dirname "$0")/.."
bash tools/deps.sh || exit 1
jobs=$(nproc)
status=0

run_suite() {  # name, cmake options...
  local name=$1; shift
  cmake -S . -B "build/$name" -DCV_WERROR=ON "$@" >/dev/null || return 1
  cmake --build "build/$name" -j "$jobs" || return 1
  (cd "build/$name" && ctest --output-on-failure -j "$jobs" 2>&1 | tee ctest.log
   exit "${PIPESTATUS[0]}")
}

# CTest's own summary line of a suite, or a note that it never ran.
summary() {
  grep -hE '^[0-9]+% tests passed' "build/$1/ctest.log" 2>/dev/null || echo "$1: the tests did not run"
}

# Each fuzz target for FUZZ_SECONDS (10 by default) from an empty corpus
# and its seeds in fuzz/seeds/<name> (the inputs that once found a fault);
# a crash, or an input that runs longer than 30 seconds, leaves its input
# in build/fuzz/artifacts and the log's tail here. Each target's result
# line also goes to build/fuzz/results for the final summary.
run_fuzzers() {
  local dir=build/fuzz seconds=${FUZZ_SECONDS:-10}
  cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCV_FUZZ=ON \
    -DCV_WERROR=ON -DCV_TESTS=OFF -DCV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null || return 1
  mkdir -p "$dir/artifacts" "$dir/logs"
  if ! cmake --build "$dir" -j "$jobs" --target fuzzers >"$dir/logs/build.log" 2>&1; then
    echo "fuzz: the targets did not build (see build/fuzz/logs/build.log)" | tee "$dir/results"
    tail -n 30 "$dir/logs/build.log"
    return 1
  fi
  local fuzzer name result=0 corpus
  for fuzzer in "$dir"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=()
    if [ -d "fuzz/seeds/$name" ]; then
      # New inputs go to the first folder, a fresh one: the seeds stay as they are.
      rm -rf "$dir/short/$name" && mkdir -p "$dir/short/$name"
      corpus=("$dir/short/$name" "fuzz/seeds/$name")
    fi
    if ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$fuzzer" "${corpus[@]}" -max_total_time="$seconds" -timeout=30 -len_control=0 -max_len=4096 \
        -artifact_prefix="$dir/artifacts/$name-" >"$dir/logs/$name.log" 2>&1; then
      echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "$dir/logs/$name.log" | tail -1), no failure" \
        | tee -a "$dir/results"
    else
      echo "fuzz $name: FAILED (see build/fuzz/logs/$name.log)" | tee -a "$dir/results"
      tail -n 30 "$dir/logs/$name.log"
      result=1
    fi
  done
  return $result
}

rm -f build/ci/ctest.log build/asan/ctest.log build/fuzz/results
failed=()
run_suite ci -DCMAKE_BUILD_TYPE=RelWithDebInfo || { status=1; failed+=("normal build"); }
run_fuzzers || { status=1; failed+=("fuzz targets"); }
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tools/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite asan -DCMAKE_BUILD_TYPE=Debug -DCV_SANITIZE=ON -DCV_BENCH=OFF || { status=1; failed+=("sanitizer build"); }
echo
echo "normal build: $(summary ci)"
cat build/fuzz/results 2>/dev/null || echo "fuzz: the targets did not run"
echo "sanitizer build:"
summary asan
if [ $status = 0 ]; then
  echo "PASS: normal build, fuzz targets and sanitizer build"
else
  echo "FAIL: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
fi
exit $status
