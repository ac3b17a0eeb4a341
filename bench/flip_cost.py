#!/usr/bin/env python3
"""Host instructions per presented frame on the desktop, our code and SDL's
together, counted with callgrind: present_bench presents N frames at scale 3
(CV_SCALE) and the inclusive cost of platform_flip is divided by its calls.
By default with SDL's dummy video driver and its software renderer
(SDL_RENDER_DRIVER=software), so the figure is the same on every machine;
set SDL_VIDEODRIVER or SDL_RENDER_DRIVER to measure another.

    python3 bench/flip_cost.py [build dir] [frames]
"""
import os
import re
import subprocess
import sys
import tempfile


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    frames = sys.argv[2] if len(sys.argv) > 2 else "100"
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_RENDER_DRIVER", "software")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("CV_SCALE", "3")
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        os.path.join(build, "bench", "present_bench"), frames],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                                check=True, capture_output=True, text=True).stdout
    for line in report.splitlines():
        if re.search(r"\bplatform_flip\(", line):
            cost = int(re.match(r"\s*([\d,]+)", line).group(1).replace(",", ""))
            print(f"a presented frame at scale {env['CV_SCALE']} ({env['SDL_VIDEODRIVER']}, "
                  f"{env['SDL_RENDER_DRIVER']}): {cost / int(frames):.0f} host instructions")
            return
    sys.exit("platform_flip not found in the profile")


if __name__ == "__main__":
    main()
