#!/usr/bin/env bash
# A long run of every file reader's libFuzzer target, once each: up to
# FUZZ_RUNS executions (10 million by default) or FUZZ_MAX_SECONDS (30
# minutes), whichever comes first, FUZZ_JOBS targets at a time (3). The
# short runs of tools/test.sh stay as they are; this is for a campaign
# before a release. Each target keeps its corpus in <dir>/corpus/<name>
# (a later campaign goes on from it); a crash, or an input that runs longer
# than 30 seconds, leaves its input in <dir>/artifacts. The count each
# target reached goes to <dir>/campaign/results. Exits non-zero when a
# target failed. Targets can be named on the command line (all by default);
# FUZZ_DIR builds and runs in another folder (build/fuzz by default), so a
# campaign can go on while tools/test.sh rebuilds its own.
set -u
cd "$(dirname "$0")/.."
dir=${FUZZ_DIR:-build/fuzz}
runs=${FUZZ_RUNS:-10000000}
seconds=${FUZZ_MAX_SECONDS:-1800}
jobs=${FUZZ_JOBS:-3}

cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCV_FUZZ=ON \
  -DCV_WERROR=ON -DCV_TESTS=OFF -DCV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null || exit 1
mkdir -p "$dir/artifacts" "$dir/campaign" "$dir/corpus"
cmake --build "$dir" -j "$(nproc)" --target fuzzers >"$dir/campaign/build.log" 2>&1 || {
  echo "fuzz campaign: the targets did not build (see $dir/campaign/build.log)"; exit 1; }

# One target: its result line, "<name>: <runs> runs in <seconds> s, no failure" or FAILED.
# The target's seeds in fuzz/seeds/<name> (the inputs that once found a
# fault) are read with its corpus; new inputs go to the corpus only.
campaign_one() {
  local name=$1 log="$dir/campaign/$1.log" seeds=()
  mkdir -p "$dir/corpus/$name"
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  if ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$dir/fuzz/$name" "$dir/corpus/$name" "${seeds[@]}" -runs="$runs" -max_total_time="$seconds" -timeout=30 \
      -len_control=0 -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" \
      >"$log" 2>&1; then
    echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), no failure"
  else
    echo "$name: FAILED (see $log)"
    return 1
  fi
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for fuzzer in "$dir"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] && targets+=("$(basename "$fuzzer")")
  done
fi

: >"$dir/campaign/results"
status=0
running=0
for name in "${targets[@]}"; do
  (campaign_one "$name" >>"$dir/campaign/results") &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
cat "$dir/campaign/results"
grep -q FAILED "$dir/campaign/results" && status=1
exit $status
