#!/usr/bin/env python3
"""Host instructions per frame of the rewind buffer and of run-ahead, counted
with callgrind against the emulated frame's own.

Runs bench/rewind_cost (the demo cartridge with a changing input) under
valgrind's callgrind for N and 2N frames in each mode and divides the
difference by N, so start-up and the boot ROM's title drop out: the frame
alone, the frame with a rewind push, the frame with run-ahead 1 and 2.
Prints each, and what the push and run-ahead add as a share of the frame
(the push must stay at most 20% of it).

    python3 bench/rewind_cost.py [build dir] [N]

The build dir defaults to build/release (a Release build), N to 480 (a whole
number of key-state intervals).
Needs Debian's valgrind.
"""
import os
import re
import subprocess
import sys
import tempfile

MODES = ["frame", "push", "ahead1", "ahead2"]


def callgrind(build, mode, frames, work):
    out = os.path.join(work, "callgrind.out")
    tool = os.path.join(build, "bench", "rewind_cost")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, tool, str(frames), mode],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    report = subprocess.run(["callgrind_annotate", "--threshold=100", out],
                            check=True, capture_output=True, text=True).stdout
    for line in report.splitlines():
        if "PROGRAM TOTALS" in line:
            return int(re.match(r"\s*([\d,]+)", line).group(1).replace(",", ""))
    raise RuntimeError("no totals from callgrind")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 480
    print(f"host instructions per frame, callgrind, frames {frames + 1}-{2 * frames} of the demo")
    cost = {}
    with tempfile.TemporaryDirectory() as work:
        for mode in MODES:
            cost[mode] = (callgrind(build, mode, 2 * frames, work) - callgrind(build, mode, frames, work)) / frames
    frame = cost["frame"]
    print(f"frame alone      {frame:10.0f}")
    for mode, name in [("push", "rewind push"), ("ahead1", "run-ahead 1"), ("ahead2", "run-ahead 2")]:
        extra = cost[mode] - frame
        print(f"with {name:11s} {cost[mode]:10.0f}  adds {extra:10.0f} = {100 * extra / frame:5.1f}% of the frame")


if __name__ == "__main__":
    main()
