#!/usr/bin/env python3
"""Host instructions per emulated frame, counted with callgrind.

Runs cv_headless under valgrind's callgrind for N and for 2N frames of each
cartridge and divides the difference by N, so start-up, the cartridge's own
set-up frames and the PNG written at the end drop out. Prints one line per
cartridge: the whole frame (CPU, video lines, sound chip), the share of the
line renderers (the four mode renderers with their sprites and borders) and
that share per picture pixel (256 x 192, text mode 240 x 192).

    python3 bench/frame_cost.py [build dir] [N]

The build dir defaults to build/release (a Release build: counts of other
builds say little), N to 120. Needs Debian's valgrind.
"""
import os
import re
import subprocess
import sys
import tempfile

CARTRIDGES = [
    ("demo", "default.rom", 256),
    ("text", "bench_mode_text.rom", 240),
    ("graphics1", "bench_mode_graphics1.rom", 256),
    ("graphics2", "bench_mode_graphics2.rom", 256),
    ("multicolour", "bench_mode_multicolour.rom", 256),
]
PICTURE_LINES = 192
RENDERERS = re.compile(r"\bvdp_lines_(text|graphics1|graphics2|multicolour)\(")


def callgrind(build, cartridge, frames, work):
    """Total instructions and the renderers' inclusive share of one run."""
    out = os.path.join(work, "callgrind.out")
    png = os.path.join(work, "frame.png")
    tool = os.path.join(build, "tools", "cv_headless")
    roms = os.path.join(build, "roms")
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, tool,
                    os.path.join(roms, "boot.rom"), os.path.join(roms, cartridge), str(frames), png],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    report = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                            check=True, capture_output=True, text=True).stdout
    total = renderers = 0
    for line in report.splitlines():
        cost = re.match(r"\s*([\d,]+)\s", line)
        if not cost:
            continue
        value = int(cost.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in line:
            total = value
        elif RENDERERS.search(line):
            renderers += value
    return total, renderers


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    print(f"host instructions per frame, callgrind, frames {frames + 1}-{2 * frames} of each run")
    with tempfile.TemporaryDirectory() as work:
        for name, cartridge, width in CARTRIDGES:
            total_n, render_n = callgrind(build, cartridge, frames, work)
            total_2n, render_2n = callgrind(build, cartridge, 2 * frames, work)
            frame = (total_2n - total_n) / frames
            render = (render_2n - render_n) / frames
            per_pixel = render / (width * PICTURE_LINES)
            print(f"{name:12s} frame {frame:9.0f}  renderer {render:9.0f} ({per_pixel:.2f} per pixel)"
                  f"  rest {frame - render:9.0f}")


if __name__ == "__main__":
    main()
