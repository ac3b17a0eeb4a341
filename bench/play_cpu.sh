#!/usr/bin/env bash
# How much of one core the program takes while a game runs: the real
# binary of a build's program folder playing our demo cartridge (given on
# the command line, so it runs at once) in a window of its own X server
# (Xvfb; SDL's dummy driver with DRIVER=dummy), at scale CV_SCALE (3 by
# default), without sound, measured over SECONDS_TO_MEASURE seconds (10 by
# default) after it has settled. The figure is the process's CPU time
# (user and system, all threads) over the wall-clock time.
#   bash bench/play_cpu.sh [build dir, default build/release]
set -eu
build=${1:-build/release}
seconds=${SECONDS_TO_MEASURE:-10}
settle=3
program_dir="$build/colecowiz"
[ -x "$program_dir/colecowiz" ] || { echo "no program in $program_dir (build it first)" >&2; exit 1; }
program_dir="$(cd "$program_dir" && pwd)"

source "$(dirname "$0")/display_setup.sh"
cd "$work"
CV_SCALE=${CV_SCALE:-3} SDL_AUDIODRIVER=dummy ./colecowiz default.rom >/dev/null 2>&1 &
pid=$!
sleep "$settle"
before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
start=$(date +%s.%N)
sleep "$seconds"
after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
end=$(date +%s.%N)
awk -v t="$((after - before))" -v hz="$clock_ticks" -v a="$start" -v b="$end" -v d="${DRIVER:-x11}" \
  'BEGIN { printf "the demo running (%s): %.1f%% of one core (%.2f s CPU in %.2f s)\n", d, 100 * t / hz / (b - a), t / hz, b - a }'
