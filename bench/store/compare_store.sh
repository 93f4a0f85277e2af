#!/usr/bin/env bash
# Sets the store beside Python's json module on the same generated files of 1,000, 10,000 and
# 100,000 recipes, side by side in one run: load against json.load, serialise-and-write against
# json.dump(indent=2) (neither flushes to disk; the store's durable save is shown apart). Checks at
# 10,000 recipes: load at least 5x and serialise-and-write at least 20x faster; at every size the
# map holds at most 5x the file's size; per-recipe time at 100,000 at most 2x that at 1,000.
# Ratios use process CPU time, best of several rounds, so other load on the machine cancels.
set -euo pipefail
build=${1:-build/release/bench}
timing="$build/store/store_timing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for count in 1000 10000 100000; do
  "$timing" generate "$count" "$work/recipes-$count.json"
done
python3 - "$timing" "$work" <<'PY'
import gc, json, subprocess, sys, time

timing, work = sys.argv[1], sys.argv[2]
INF = float("inf")


def best(a, b):
    return {k: min(a[k], b[k]) for k in a}


def python_times(path, repetitions):
    load = {"cpu": INF, "wall": INF}
    dump = {"cpu": INF, "wall": INF}
    data = None
    for _ in range(repetitions):
        data = None
        gc.collect()
        cpu, wall = time.process_time(), time.perf_counter()
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        load = best(load, {"cpu": time.process_time() - cpu, "wall": time.perf_counter() - wall})
    for _ in range(repetitions):
        cpu, wall = time.process_time(), time.perf_counter()
        with open(path + ".py", "w", encoding="utf-8") as f:
            json.dump(data, f, indent=2)
        dump = best(dump, {"cpu": time.process_time() - cpu, "wall": time.perf_counter() - wall})
    return load, dump


def store_times(path, repetitions):
    out = subprocess.run([timing, "measure", path, str(repetitions)], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


rows = {}
for count, rounds, repetitions in ((1000, 3, 5), (10000, 3, 3), (100000, 2, 1)):
    path = f"{work}/recipes-{count}.json"
    py_load = py_dump = {"cpu": INF, "wall": INF}
    ours = None
    for _ in range(rounds):  # interleaved, so a busy moment hurts both sides alike
        measured = store_times(path, repetitions)
        if ours is None:
            ours = measured
        else:
            for key in ("load", "serialise_write", "durable_save", "list_order"):
                ours[key] = best(ours[key], measured[key])
        load, dump = python_times(path, repetitions)
        py_load, py_dump = best(py_load, load), best(py_dump, dump)
    with open(path, "rb") as a, open(path + ".py", "rb") as b:
        same = a.read() == b.read()
    rows[count] = dict(ours, py_load=py_load, py_dump=py_dump, same=same)

ms = lambda seconds: f"{seconds * 1000:9.1f}"
print("CPU ms, best of rounds. save = serialise and write, no flush; durable = temp file, fsync, rename (wall ms)")
print(f"{'recipes':>8} {'file MB':>8} | {'py load':>9} {'load':>9} {'ratio':>6} | {'py dump':>9} {'save':>9} {'ratio':>6} |"
      f" {'durable':>9} {'flush':>9} | {'map/file':>8} | {'list':>7} | same bytes as Python")
failed = False
for count, r in rows.items():
    load_ratio = r["py_load"]["cpu"] / r["load"]["cpu"]
    save_ratio = r["py_dump"]["cpu"] / r["serialise_write"]["cpu"]
    flush = max(0.0, r["durable_save"]["wall"] - r["serialise_write"]["wall"])
    memory = r["map_bytes"] / r["file_bytes"]
    r.update(load_ratio=load_ratio, save_ratio=save_ratio, memory=memory)
    print(f"{count:>8} {r['file_bytes'] / 1e6:8.2f} | {ms(r['py_load']['cpu'])} {ms(r['load']['cpu'])} {load_ratio:5.1f}x |"
          f" {ms(r['py_dump']['cpu'])} {ms(r['serialise_write']['cpu'])} {save_ratio:5.1f}x |"
          f" {ms(r['durable_save']['wall'])} {ms(flush)} | {memory:7.2f}x | {r['list_order']['cpu'] * 1000:7.1f} |"
          f" {'yes' if r['same'] else 'NO'}")
    failed |= memory > 5

mid = rows[10000]
checks = [
    ("load at 10,000 recipes >= 5x json.load", mid["load_ratio"] >= 5),
    ("serialise-and-write at 10,000 recipes >= 20x json.dump(indent=2)", mid["save_ratio"] >= 20),
    ("map <= 5x file size at every size", all(r["memory"] <= 5 for r in rows.values())),
]
for key, label in (("load", "load"), ("serialise_write", "save")):
    per_small = rows[1000][key]["cpu"] / 1000
    per_large = rows[100000][key]["cpu"] / 100000
    growth = per_large / per_small
    checks.append((f"{label} time per recipe at 100,000 vs 1,000: {growth:.2f}x (<= 2x)", growth <= 2))
for label, ok in checks:
    print(f"{'ok  ' if ok else 'FAIL'} {label}")
    failed |= not ok
sys.exit(1 if failed else 0)
PY
