#!/usr/bin/env bash
# Start-up of the real program against generated stores of 0, 1,000, 10,000 and 100,000 recipes:
# the time from starting the process to its main window being mapped on an X server (Xvfb); the
# time until its start-up work has settled (the store read and listed, the list filled and
# painted: the last CPU time used before 300 ms of quiet, see time_to_map.cpp), the CPU time it
# used by then (all threads) and the part of it spent in the kernel, and the program's memory then.
# Each store sits beside its own copy of the program, as recipes.json does in use. One warm-up round fills the page cache; then ROUNDS
# rounds (default 7) start the four in turn, so the machine's changing load falls on all of them
# alike, and the best of each figure is kept.
# Targets: the window mapped, with 10,000 recipes at most 1.2x the time of the empty store, with
# 100,000 at most 2x; settled, with 10,000 recipes at most 1.2x, with 100,000 at most 3x; the
# memory added by 100,000 recipes at most 1.5x the file's size. Each is printed as met or not, and
# any target not met sets the exit status. When other programs keep the processors busy, the wall
# times stretch and the settled targets may fail; the CPU column then shows what start-up cost.
# On the virtual machines this is measured on, the first touch of fresh memory costs far more than
# on bare hardware and varies from run to run with the host (touching 100 MB has taken from 10 to
# 400 ms), and a store is read whole into fresh memory: that cost shows in the kernel column.
#   BASELINE=path/to/recipe-scaler  also starts that program, in the same rounds, for a before/after
#                                   table measured side by side.
set -euo pipefail
build=${1:-build/release/bench}
rounds=${ROUNDS:-7}
program="$build/../src/ui/recipe-scaler"
timing="$build/store/store_timing"
time_to_map="$build/ui/time_to_map"
counts=(0 1000 10000 100000)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number Xvfb picks itself, written to a file once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb

for count in "${counts[@]}"; do
  mkdir -p "$work/$count/baseline"
  cp "$program" "$work/$count/recipe-scaler"
  "$timing" generate "$count" "$work/$count/recipes.json"
  if [[ -n "${BASELINE:-}" ]]; then
    cp "$BASELINE" "$work/$count/baseline/recipe-scaler"
    # A copy, not a link: a link would change the first file's status time, which tells the program
    # whether a later change could go unseen (one written in place, as here, must be looked at).
    cp "$work/$count/recipes.json" "$work/$count/baseline/recipes.json"
  fi
done

python3 - "$time_to_map" "$work" "$rounds" "${BASELINE:+baseline}" "${counts[@]}" <<'PY'
import json, os, subprocess, sys

time_to_map, work, rounds, counts = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[5:]
programs = ["", "baseline"] if sys.argv[4] else [""]


def start(program, count):
    path = os.path.join(work, count, program, "recipe-scaler")
    out = subprocess.run([time_to_map, path], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


runs = [(program, count) for count in counts for program in programs]
for run in runs:  # warm-up: the page cache, the fonts, the X server
    start(*run)
bests = {run: None for run in runs}
for round in range(rounds):
    # A program started right after another has ended finds its memory fresh from the system at
    # less cost on some machines: with a baseline, the two swap places every round.
    order = [(program, count) for count in counts for program in (programs if round % 2 == 0 else programs[::-1])]
    for run in order:
        result = start(*run)
        best = bests[run]
        bests[run] = result if best is None else {key: min(best[key], result[key]) for key in result}

for program in reversed(programs):
    best = {count: bests[(program, count)] for count in counts}
    empty = best["0"]
    print(f"{program or 'this build'}:")
    print(f"{'recipes':>8} {'file MB':>8} {'mapped ms':>9} {'vs empty':>8} {'settled ms':>10} {'vs empty':>8} "
          f"{'CPU ms':>7} {'vs empty':>8} {'kernel':>7} {'RSS MB':>7} {'added/file':>10}")
    for count in counts:
        run, size = best[count], os.path.getsize(f"{work}/{count}/recipes.json")
        added = (run["rss_kb"] - empty["rss_kb"]) * 1024
        per_file = f"{added / size:10.2f}" if count != "0" else f"{'':>10}"
        print(f"{int(count):8,} {size / 1e6:8.1f} {run['ms']:9.1f} {run['ms'] / empty['ms']:7.2f}x "
              f"{run['settled_ms']:10.1f} {run['settled_ms'] / empty['settled_ms']:7.2f}x "
              f"{run['cpu_ms']:7.1f} {run['cpu_ms'] / empty['cpu_ms']:7.2f}x {run['kernel_ms']:7.1f} "
              f"{run['rss_kb'] / 1024:7.1f} {per_file}")
    print()

best = {count: bests[("", count)] for count in counts}
empty = best["0"]
size = os.path.getsize(f"{work}/100000/recipes.json")
checks = [
    ("window mapped, 10,000 vs empty <= 1.2x", best["10000"]["ms"] <= 1.2 * empty["ms"]),
    ("window mapped, 100,000 vs empty <= 2x", best["100000"]["ms"] <= 2 * empty["ms"]),
    ("settled, 10,000 vs empty <= 1.2x", best["10000"]["settled_ms"] <= 1.2 * empty["settled_ms"]),
    ("settled, 100,000 vs empty <= 3x", best["100000"]["settled_ms"] <= 3 * empty["settled_ms"]),
    ("memory added by 100,000 <= 1.5x the file", (best["100000"]["rss_kb"] - empty["rss_kb"]) * 1024 <= 1.5 * size),
]
for label, ok in checks:
    print(f"{'met    ' if ok else 'NOT MET'} {label}")
sys.exit(0 if all(ok for _, ok in checks) else 1)
PY
