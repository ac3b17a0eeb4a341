#!/usr/bin/env bash
# Installs the packages the program needs, builds the Release program and
# starts it in a window, the way an installed program starts: the build's
# program folder (build/release/colecowiz) only supplies the program's own
# files, and the user's files live in the data folder,
# $XDG_DATA_HOME/colecowiz (~/.local/share/colecowiz), made on the first
# start. Arguments go to the program: `bash tools/run.sh game.rom`.
# CV_SCALE sets the window's scale (3 by default: 960x720); the keys are
# listed in the README, in `colecowiz --help` and in the program's help page.
#
# Only the program is built (its folder target, which builds the binary,
# the boot ROM, the demo and the pictures), with the tests and benchmarks
# left out of the build, so a start needs neither the test packages nor
# their build time. CV_BUILD_DIR names another build folder.
set -eu
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
build=${CV_BUILD_DIR:-build/release}
targets=(program_dir)
bash tools/deps.sh run
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCV_TESTS=OFF -DCV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
export CV_SCALE="${CV_SCALE:-3}"
# From the caller's folder, so a game's relative path means what it says.
cd "$here"
case "$build" in /*) ;; *) build=$root/$build ;; esac
exec "$build/colecowiz/colecowiz" "$@"
