#!/usr/bin/env bash
# Installs the packages, builds the Release program and starts it in a
# window, the way an installed program starts: the build's program folder
# (build/release/colecowiz) only supplies the program's own files, and the
# user's files live in the data folder, $XDG_DATA_HOME/colecowiz
# (~/.local/share/colecowiz), made on the first start. Arguments go to the
# program: `bash tools/run.sh game.rom`. CV_SCALE sets the window's scale
# (3 by default: 960x720); the keys are listed in the README, in
# `colecowiz --help` and in the program's help page.
set -eu
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
bash tools/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
export CV_SCALE="${CV_SCALE:-3}"
# From the caller's folder, so a game's relative path means what it says.
cd "$here"
exec "$root/build/release/colecowiz/colecowiz" "$@"
