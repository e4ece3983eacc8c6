#!/usr/bin/env python3
"""Resident memory of a headless autoplay run, level by level.

Runs `sawrun --headless --autoplay --levels N` in a throwaway data directory and, as each
level's line arrives, reads the process's resident set (VmRSS) and its peak (VmHWM) from
/proc. Prints one row per level, then the peak and the growth of the resident set from the first
level's end to the last one's, and from the end of the first round of the catalogue (every
level built once: the allocator keeps what the heaviest one took) to the last one's.
    bench/memory_levels.py [--levels 50] [--round 12] [--program build/release/sawrun]
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    raise KeyError(field)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=50)
    parser.add_argument("--program", default=str(root / "build/release/sawrun"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--round", type=int, default=12, help="levels in the catalogue")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as data:
        run = subprocess.Popen(
            [args.program, "--headless", "--autoplay", "--levels", str(args.levels),
             "--seed", str(args.seed), "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        rows = []
        for line in run.stdout:
            if not line.startswith("{"):
                continue
            report = json.loads(line)
            try:
                rss, peak = status_kib(run.pid, "VmRSS"), status_kib(run.pid, "VmHWM")
            except (FileNotFoundError, KeyError):
                break  # the last line can come as the process leaves
            rows.append((len(rows) + 1, report["level"], report["result"], rss, peak))
            print(f"{len(rows):3d} level {report['level']:3d} {report['result']:4s} "
                  f"rss {rss / 1024:6.1f} MB  peak {peak / 1024:6.1f} MB")
        run.wait()
    if run.returncode != 0 or len(rows) < 2:
        print(f"the run ended with {run.returncode} after {len(rows)} levels", file=sys.stderr)
        return 1
    first, last = rows[0][3], rows[-1][3]
    print(f"peak {max(r[4] for r in rows) / 1024:.1f} MB; resident after level 1 "
          f"{first / 1024:.1f} MB, after level {rows[-1][0]} {last / 1024:.1f} MB "
          f"({100.0 * (last - first) / first:+.1f} %)")
    if len(rows) > args.round:
        settled = rows[args.round - 1][3]
        print(f"resident after level {args.round} {settled / 1024:.1f} MB, after level "
              f"{rows[-1][0]} {last / 1024:.1f} MB ({100.0 * (last - settled) / settled:+.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
