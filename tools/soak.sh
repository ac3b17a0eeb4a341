#!/usr/bin/env bash
# Soak run: random cartridges (tools/soak_carts.py) through the headless
# tool built with AddressSanitizer and UndefinedBehaviorSanitizer, each for
# SOAK_FRAMES frames (300), SOAK_COUNT cartridges (10000) in SOAK_JOBS
# processes at a time (4), seeds from SOAK_SEED (1) on. A cartridge that
# makes the tool fail or a sanitizer report anything is kept in
# build/soak/failures with its log; the counts go to build/soak/results.
# Exits non-zero when any cartridge failed.
set -u
cd "$(dirname "$0")/.."
dir=build/soak
count=${SOAK_COUNT:-10000}
frames=${SOAK_FRAMES:-300}
jobs=${SOAK_JOBS:-4}
seed=${SOAK_SEED:-1}

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCV_SANITIZE=ON -DCV_TESTS=OFF -DCV_BENCH=OFF \
  >/dev/null || exit 1
cmake --build "$dir" -j "$(nproc)" --target cv_headless roms >"$dir/build.log" 2>&1 || {
  echo "soak: the headless tool did not build (see $dir/build.log)"; exit 1; }
tool=$PWD/$dir/tools/cv_headless
bios=$PWD/$dir/roms/boot.rom
mkdir -p "$dir/failures" "$dir/work"
rm -f "$dir"/work/*.count

# One process's share: cartridges made and run one batch at a time; each
# one's pass or failure counted in its own file.
soak_worker() {
  local worker=$1 first=$2 share=$3 batch=100 done=0 passed=0 failed=0
  local folder="$dir/work/$worker"
  while [ "$done" -lt "$share" ]; do
    local n=$((share - done < batch ? share - done : batch))
    rm -rf "$folder" && python3 tools/soak_carts.py "$folder" $((first + done)) "$n" || return 1
    for cart in "$folder"/*.rom; do
      if ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          "$tool" "$bios" "$cart" "$frames" "$folder/frame.png" >"$folder/log" 2>&1 && [ ! -s "$folder/log" ]; then
        passed=$((passed + 1))
      else
        failed=$((failed + 1))
        cp "$cart" "$dir/failures/" && cp "$folder/log" "$dir/failures/$(basename "$cart" .rom).log"
      fi
    done
    done=$((done + n))
    echo "$passed $failed" >"$dir/work/$worker.count"
  done
  rm -rf "$folder"
}

share=$(((count + jobs - 1) / jobs))
for ((w = 0; w < jobs; w++)); do
  first=$((seed + w * share))
  left=$((count - w * share))
  [ "$left" -gt "$share" ] && left=$share
  [ "$left" -gt 0 ] && soak_worker "$w" "$first" "$left" &
done
wait
passed=0 failed=0
for f in "$dir"/work/*.count; do
  read -r p q <"$f"
  passed=$((passed + p)) failed=$((failed + q))
done
echo "soak: $((passed + failed)) cartridges x $frames frames under the sanitizers, $passed passed, $failed failed" \
  | tee "$dir/results"
[ "$failed" -eq 0 ]
