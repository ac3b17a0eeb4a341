#!/usr/bin/env python3
"""Host instructions per second of sound, counted with callgrind.

Runs tools' sound_cost for each register setting of tools/sound_cases.cpp
for ten seconds of sound under valgrind's callgrind, counting only what the
frame end's sound costs (machine_sound_end_frame: both chips run to the
frame's end, the steps made into samples), and prints the count per second
of sound. A case that keeps only one chip busy is that chip's cost.

    python3 bench/sound_cost.py [build dir]

The build dir defaults to build/release (a Release build: counts of other
builds say little). Needs Debian's valgrind.
"""
import os
import re
import subprocess
import sys
import tempfile

CASES = ["silent", "psg_chord", "psg_highest", "psg_band_edge", "ay_chord", "ay_fastest", "ay_band_edge",
         "ay_fastest_apart", "ay_band_edge_apart"]
SECONDS = 10


def count(build, case, work):
    out = os.path.join(work, "callgrind.out")
    tool = os.path.join(build, "tools", "sound_cost")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                    "--toggle-collect=machine_sound_end_frame*", tool, case, str(SECONDS)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    report = subprocess.run(["callgrind_annotate", out], check=True, capture_output=True, text=True).stdout
    for line in report.splitlines():
        total = re.match(r"\s*([\d,]+)\s.*PROGRAM TOTALS", line)
        if total:
            return int(total.group(1).replace(",", ""))
    return 0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    print("host instructions per second of sound, callgrind, machine_sound_end_frame")
    with tempfile.TemporaryDirectory() as work:
        for case in CASES:
            print(f"{case:18s} {count(build, case, work) / SECONDS / 1e6:8.2f} M")


if __name__ == "__main__":
    main()
