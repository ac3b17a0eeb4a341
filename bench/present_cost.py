#!/usr/bin/env python3
"""Host instructions per presented frame on the handheld path, counted with
callgrind: program_bench (the whole program headless, every frame presented,
1:1 and then stretched) runs under valgrind, and the inclusive cost of each
presentation step is divided by its number of calls: the indexed frame to
the 320x240 screen, 1:1 and stretched, without SDL's flip. Where the
stretch is SDL's own (SDL_SoftStretch), its share is shown as well; the
stretched step's first call also compares our stretch with SDL's, twice.

    python3 bench/present_cost.py [build dir]
"""
import os
import re
import subprocess
import sys
import tempfile

STEPS = [
    ("1:1 (video_blit_normal)", r"video_blit_normal\(App\*\)"),
    ("stretched (video_blit_stretch)", r"video_blit_stretch\(App\*\)"),
    ("  of it SDL_SoftStretch", r"platform_stretch\("),
]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        os.path.join(build, "bench", "program_bench"), "--benchmark_min_time=0.01"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = subprocess.run(["callgrind_annotate", "--tree=caller", "--inclusive=yes", "--threshold=100", out],
                                check=True, capture_output=True, text=True).stdout
    report_costs(report.splitlines())


def report_costs(lines):
    """In the caller tree a function's own line carries a "*"; the lines
    above it, up to a blank one, name its callers and their call counts."""
    for name, pattern in STEPS:
        for i, line in enumerate(lines):
            if re.match(r"\s*[\d,]+ \([\d. %]+\)\s+\*", line) and re.search(pattern, line):
                cost = int(re.match(r"\s*([\d,]+)", line).group(1).replace(",", ""))
                calls = 0
                j = i - 1
                while j >= 0 and lines[j].strip() and "<" in lines[j]:
                    m = re.search(r"\(([\d,]+)x\)", lines[j])
                    if m:
                        calls += int(m.group(1).replace(",", ""))
                    j -= 1
                if calls:
                    print(f"{name:32s} {cost / calls:9.0f} host instructions a call ({calls} calls)")
                break


if __name__ == "__main__":
    main()
