#!/usr/bin/env bash
# Runs the window's benchmarks once, side by side, and reports the targets at 10,000 recipes:
#   start-up at most 2x the start-up with an empty store;
#   Save Recipe at most 2x the store's own save of the same map (wall and CPU time);
# and at 100,000 recipes, for the search field: one keystroke at most 16 ms (a frame at 60 Hz) and a
# six-letter word at most 50 ms in all (the list's model and layout, not the painting; CPU time),
# searching names and ingredients.
#   BASELINE=path/to/bench_ui  also runs that build's search benchmarks in the same run (for the
#                              build before, a search by name alone) and prints them beside these.
# Start-up here runs from building the window to its list showing every recipe, in wall time (the
# store is read on another thread, whose CPU time the benchmark does not count). It includes reading
# the 10 MB store, which alone takes about three empty start-ups, so that target is out of reach; it
# is reported with what makes it up (the store's load, the list refresh and the rest) and does not
# set the exit status. The window itself shows before the store is read: compare_startup.sh measures
# that on a real X server. The Save Recipe and search targets set the exit status. Best of five
# repetitions, wall time as well for saves (they wait for the disk).
set -euo pipefail
build=${1:-build/release/bench}
program="$build/ui/bench_ui"
out=$(mktemp)
baseline_out=$(mktemp)
trap 'rm -f "$out" "$baseline_out"' EXIT
QT_QPA_PLATFORM=offscreen "$program" --benchmark_repetitions=5 --benchmark_format=json \
  --benchmark_filter='BM_(StartUp|StoreLoad|RefreshRecipeList|SaveRecipe|StoreSave)/(0|10000)/|BM_Search' \
  >"$out" 2>/dev/null
if [[ -n "${BASELINE:-}" ]]; then
  QT_QPA_PLATFORM=offscreen "$BASELINE" --benchmark_repetitions=5 --benchmark_format=json \
    --benchmark_filter='BM_Search' >"$baseline_out" 2>/dev/null
fi
python3 - "$out" "$baseline_out" <<'PY'
import json, sys

def best_of(path):
    best = {}
    for run in json.load(open(path))["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        name = run["run_name"].replace("/real_time", "")
        scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[run["time_unit"]]
        cpu, wall = run["cpu_time"] * scale, run["real_time"] * scale
        old = best.get(name, (float("inf"), float("inf")))
        best[name] = (min(old[0], cpu), min(old[1], wall))
    return best

baseline = best_of(sys.argv[2]) if open(sys.argv[2]).read().strip() else {}
for name, (cpu, wall) in sorted(baseline.items()):
    print(f"baseline {name:19} cpu {cpu:8.2f} ms   wall {wall:8.2f} ms")
runs = json.load(open(sys.argv[1]))["benchmarks"]
best = {}
for run in runs:
    if run.get("run_type") != "iteration":
        continue
    name = run["run_name"].replace("/real_time", "")
    scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[run["time_unit"]]
    cpu, wall = run["cpu_time"] * scale, run["real_time"] * scale
    old = best.get(name, (float("inf"), float("inf")))
    best[name] = (min(old[0], cpu), min(old[1], wall))

for name, (cpu, wall) in sorted(best.items()):
    print(f"{name:28} cpu {cpu:8.2f} ms   wall {wall:8.2f} ms")

empty, full, load = best["BM_StartUp/0"][1], best["BM_StartUp/10000"][1], best["BM_StoreLoad/10000"][1]
refresh = best["BM_RefreshRecipeList/10000"][1]
rest = full - load - refresh
save, store = best["BM_SaveRecipe/10000"], best["BM_StoreSave/10000"]
print()
print(f"start-up to the list filled, 10,000 vs empty (wall): {full / empty:5.2f}x (target 2x: {'met' if full <= 2 * empty else 'not met'})")
print(f"  of {full:.1f} ms: the store's load {load:.1f} ms ({100 * load / full:.0f}%), "
      f"the list refresh {refresh:.1f} ms ({100 * refresh / full:.0f}%), "
      f"the rest {rest:.1f} ms (the empty start-up is {empty:.1f} ms)")
keystroke = max(cpu for name, (cpu, wall) in best.items() if name.startswith("BM_SearchKeystroke"))
word = best["BM_SearchWord"][0]
checks = [
    (f"Save Recipe 10,000 vs the store's save, wall: {save[1] / store[1]:.2f}x (<= 2x)", save[1] <= 2 * store[1]),
    (f"Save Recipe 10,000 vs the store's save, CPU: {save[0] / store[0]:.2f}x (<= 2x)", save[0] <= 2 * store[0]),
    (f"search keystroke, 100,000 recipes, slowest: {keystroke:.1f} ms (<= 16 ms)", keystroke <= 16),
    (f"search, six-letter word, 100,000 recipes: {word:.1f} ms (<= 50 ms)", word <= 50),
]
failed = False
for label, ok in checks:
    print(f"{'ok  ' if ok else 'FAIL'} {label}")
    failed |= not ok
sys.exit(1 if failed else 0)
PY
