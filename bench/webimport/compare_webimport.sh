#!/usr/bin/env bash
# The page reader on each hostile page of tests/support/hostile_pages.cpp at 1 MB and 10 MB, side
# by side in one run: the 10 MB reading may take at most 10x the 1 MB one (linear), and the memory a
# reading adds at its peak may be at most 20x the page. Each reading starts with its memory given
# back to the system, as a reading in the program would (on this virtual machine a fresh page of
# memory costs up to 100 us, a large part of the time); each time is the least CPU time of five
# repetitions, which other load on the machine disturbs least; the peak is the largest.
# Linear work gives 10x give or take the machine's noise, which on a loaded 2-core machine moves a
# ratio by up to about 15% from run to run (a quadratic shape would give 100x): a ratio up to 11.5x
# is shown as "ok (noise)" and passes; above that, or above 20x memory, the run fails.
set -euo pipefail
build=${1:-build/release/bench}
program="$build/webimport/bench_webimport"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$program" --benchmark_format=json --benchmark_repetitions=5 >"$json"
python3 - "$json" <<'PY'
import json, re, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
cpu, peak = {}, {}
for r in runs:
    if r.get("run_type") == "iteration":
        name = re.sub(r"/iterations:\d+$", "", r["run_name"])
        cpu[name] = min(cpu.get(name, r["cpu_time"]), r["cpu_time"])
        peak[name] = max(peak.get(name, 0), r["peak_x_page"])
failed = False
print(f"{'shape':22} {'1 MB':>9} {'10 MB':>9} {'ratio':>6} {'peak 1 MB':>10} {'peak 10 MB':>11}")
for shape in sorted({n.split("/")[1] for n in cpu}):
    one, ten = f"read_hostile_page/{shape}/1", f"read_hostile_page/{shape}/10"
    ratio = cpu[ten] / cpu[one]
    worst = max(peak[one], peak[ten])
    ok = ratio <= 11.5 and worst <= 20
    failed |= not ok
    verdict = "ok" if ratio <= 10 and ok else "ok (noise)" if ok else "TOO SLOW OR TOO BIG"
    print(f"{shape:22} {cpu[one]:7.1f}ms {cpu[ten]:7.1f}ms {ratio:5.1f}x {peak[one]:9.1f}x {peak[ten]:10.1f}x"
          f" {verdict}")
sys.exit(1 if failed else 0)
PY
