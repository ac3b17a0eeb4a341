#!/usr/bin/env bash
# Installs the packages, builds the program and says what runs so far.
set -eu
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
echo "Built. The emulator's front end is not written yet; run the tests with: bash tools/test.sh"
