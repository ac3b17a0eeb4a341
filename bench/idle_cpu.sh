#!/usr/bin/env bash
# How much of one core the program takes while it stands idle: first the
# real binary of a build's program folder as it starts (in the main menu),
# then every screen in turn (main menu, browser, settings, joystick,
# keyboard, cheats, editor, help, exit prompt), opened by <build>/bench/
# idle_screens, which is the same program with a thread typing the keys
# through SDL's event queue. In a window of its own X server (Xvfb; SDL's
# dummy driver with DRIVER=dummy), at scale CV_SCALE (3 by default),
# without sound, each measured over SECONDS_TO_MEASURE seconds (10 for the
# start, 5 a screen by default) after it has settled. The figure is the
# process's CPU time (user and system, all threads) over the wall-clock time.
#   bash bench/idle_cpu.sh [build dir, default build/release]
# A wait that polls without sleeping shows as about 100%.
set -eu
build=${1:-build/release}
seconds=${SECONDS_TO_MEASURE:-10}
settle=3
program_dir="$build/colecowiz"
[ -x "$program_dir/colecowiz" ] || { echo "no program in $program_dir (build it first)" >&2; exit 1; }
program_dir="$(cd "$program_dir" && pwd)"
screens="$(cd "$build" && pwd)/bench/idle_screens"
[ -x "$screens" ] || { echo "no $screens (build with CV_BENCH=ON)" >&2; exit 1; }

source "$(dirname "$0")/display_setup.sh"
cpu_ticks() {  # utime + stime of the process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

cd "$work"
CV_SCALE=${CV_SCALE:-3} SDL_AUDIODRIVER=dummy ./colecowiz >/dev/null 2>&1 &
pid=$!
sleep "$settle"
before=$(cpu_ticks "$pid")
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks "$pid")
end=$(date +%s.%N)
awk -v t="$((after - before))" -v hz="$clock_ticks" -v a="$start" -v b="$end" \
  'BEGIN { printf "start (main menu): %.1f%% of one core (%.2f s CPU in %.2f s)\n", 100 * t / hz / (b - a), t / hz, b - a }'
kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
pid=""

# Every screen in turn, in a fresh copy of the program folder.
rm -rf "$work/run" && mkdir "$work/run" && cp -a "$program_dir/." "$work/run/"
cd "$work/run"
CV_SCALE=${CV_SCALE:-3} SDL_AUDIODRIVER=dummy "$screens" "${SECONDS_PER_SCREEN:-5}" 2>/dev/null
