#!/usr/bin/env bash
# Installs the packages, builds the Release program and starts it in its
# program directory (build/release/colecowiz) in a window. CV_SCALE sets
# the window's scale (3 by default: 960x720); the keys are listed in the
# README and in the program's help page.
set -eu
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
cd build/release/colecowiz
export CV_SCALE="${CV_SCALE:-3}"
exec ./colecowiz
