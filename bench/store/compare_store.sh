#!/usr/bin/env bash
# Sets the store beside Python's json module on the same generated files of 1,000, 10,000 and
# 100,000 recipes, side by side in one run: load against json.load, serialise-and-write against
# json.dump(indent=2) (neither flushes to disk; the store's durable save, with its fsync, is shown
# apart). Checks, on process CPU time (best of interleaved rounds, so other load on the machine
# cancels): at 10,000 recipes load at least 5x and serialise-and-write at least 20x faster; per-recipe
# time at 100,000 at most 2x that at 1,000; at every size the map holds at most 5x the file's size.
# Wall times and a cold start (one load in a fresh process) are shown for information.
set -euo pipefail
build=${1:-build/release/bench}
timing="$build/store/store_timing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both sides keep freed memory for the next repetition instead of handing it back: on a virtual
# machine a page touched for the first time can cost tens of microseconds, which would otherwise
# swamp what is measured. The cold-start column shows that cost.
export MALLOC_TRIM_THRESHOLD_=4294967295 MALLOC_MMAP_THRESHOLD_=1073741824 MALLOC_TOP_PAD_=67108864
for count in 1000 10000 100000; do
  "$timing" generate "$count" "$work/recipes-$count.json"
done
python3 - "$timing" "$work" <<'PY'
import gc, json, subprocess, sys, time

timing, work = sys.argv[1], sys.argv[2]
INF = float("inf")
NONE = {"cpu": INF, "wall": INF}
COLD_PYTHON = """
import json, sys, time
start = time.perf_counter()
with open(sys.argv[1], encoding="utf-8") as f:
    data = json.load(f)
print(time.perf_counter() - start)
"""


def best(a, b):
    return {k: min(a[k], b[k]) for k in a}


def clock():
    return {"cpu": time.process_time(), "wall": time.perf_counter()}


def since(start):
    now = clock()
    return {k: now[k] - start[k] for k in now}


def python_times(path, repetitions):
    load, dump, data = NONE, NONE, None
    for _ in range(repetitions):
        data = None
        gc.collect()
        start = clock()
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        load = best(load, since(start))
    for _ in range(repetitions):
        start = clock()
        with open(path + ".py", "w", encoding="utf-8") as f:
            json.dump(data, f, indent=2)
        dump = best(dump, since(start))
    return load, dump


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def cold_loads(path, rounds):
    python = ours = INF
    for _ in range(rounds):
        python = min(python, float(run(sys.executable, "-c", COLD_PYTHON, path)))
        ours = min(ours, json.loads(run(timing, "cold-load", path))["load"]["wall"])
    return python, ours


rows = {}
for count, rounds, repetitions in ((1000, 3, 5), (10000, 3, 3), (100000, 2, 2)):
    path = f"{work}/recipes-{count}.json"
    py_load = py_dump = NONE
    ours = None
    for _ in range(rounds):  # interleaved, so a busy moment hurts both sides alike
        measured = json.loads(run(timing, "measure", path, str(repetitions)))
        if ours is None:
            ours = measured
        else:
            for key in ("load", "serialise_write", "durable_save", "list_order"):
                ours[key] = best(ours[key], measured[key])
        load, dump = python_times(path, repetitions)
        py_load, py_dump = best(py_load, load), best(py_dump, dump)
    cold_python, cold_ours = cold_loads(path, 2)
    with open(path, "rb") as a, open(path + ".py", "rb") as b:
        same = a.read() == b.read()
    rows[count] = dict(ours, py_load=py_load, py_dump=py_dump, cold_python=cold_python, cold_ours=cold_ours, same=same)


def ms(seconds):
    return f"{seconds * 1000:8.1f}"


print("Milliseconds. load = json.load / RecipeStore::load; save = json.dump(indent=2) / serialise and write,")
print("no flush; durable = the real save (temporary file, fsync, rename), wall time, its flush part apart.")
print(f"{'recipes':>7} {'MB':>6} | {'py load':>8} {'load':>8} {'cpu x':>6} {'wall x':>6} | {'py save':>8} {'save':>8}"
      f" {'cpu x':>6} {'wall x':>6} | {'durable':>8} {'flush':>8} | {'cold py':>8} {'cold':>8} {'x':>5} |"
      f" {'map/file':>8} | {'list':>6} | same bytes as Python")
for count, r in rows.items():
    r["load_ratio"] = r["py_load"]["cpu"] / r["load"]["cpu"]
    r["save_ratio"] = r["py_dump"]["cpu"] / r["serialise_write"]["cpu"]
    r["memory"] = r["map_bytes"] / r["file_bytes"]
    flush = max(0.0, r["durable_save"]["wall"] - r["serialise_write"]["wall"])
    print(f"{count:>7} {r['file_bytes'] / 1e6:6.2f} |"
          f" {ms(r['py_load']['cpu'])} {ms(r['load']['cpu'])} {r['load_ratio']:5.1f}x"
          f" {r['py_load']['wall'] / r['load']['wall']:5.1f}x |"
          f" {ms(r['py_dump']['cpu'])} {ms(r['serialise_write']['cpu'])} {r['save_ratio']:5.1f}x"
          f" {r['py_dump']['wall'] / r['serialise_write']['wall']:5.1f}x |"
          f" {ms(r['durable_save']['wall'])} {ms(flush)} |"
          f" {ms(r['cold_python'])} {ms(r['cold_ours'])} {r['cold_python'] / r['cold_ours']:4.1f}x |"
          f" {r['memory']:7.2f}x | {r['list_order']['cpu'] * 1000:6.1f} | {'yes' if r['same'] else 'NO'}")

mid = rows[10000]
checks = [
    (f"load at 10,000 recipes {mid['load_ratio']:.1f}x json.load (>= 5x)", mid["load_ratio"] >= 5),
    (f"serialise-and-write at 10,000 recipes {mid['save_ratio']:.1f}x json.dump(indent=2) (>= 20x)", mid["save_ratio"] >= 20),
    ("map at most 5x the file size at every size", all(r["memory"] <= 5 for r in rows.values())),
]
for key, label in (("load", "load"), ("serialise_write", "save")):
    growth = (rows[100000][key]["cpu"] / 100000) / (rows[1000][key]["cpu"] / 1000)
    checks.append((f"{label} time per recipe at 100,000 is {growth:.2f}x that at 1,000 (<= 2x)", growth <= 2))
failed = False
for label, ok in checks:
    print(f"{'ok  ' if ok else 'FAIL'} {label}")
    failed |= not ok
sys.exit(1 if failed else 0)
PY
