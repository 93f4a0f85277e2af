#!/usr/bin/env bash
# Compares the text reader's benchmarks from one run: parsing the 10 MB cookbook against merely
# splitting it into lines (at most 10x), and each adversarial shape at 2 MB against 1 MB (about 2x
# when linear, 4x when quadratic; above 3x fails). CPU times, so other load on the machine cancels.
set -euo pipefail
build=${1:-build/release/bench}
program="$build/textimport/bench_textimport"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$program" --benchmark_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >"$json"
python3 - "$json" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
cpu = {r["run_name"]: r["cpu_time"] for r in runs if r.get("aggregate_name") == "median"}
unit = {r["run_name"]: r["time_unit"] for r in runs}
failed = False

split, parse = cpu["split_lines_10mb"], cpu["parse_txt_recipe_10mb"]
ratio = parse / split
ok = ratio <= 10
failed |= not ok
print(f"10 MB cookbook: split {split:.1f} {unit['split_lines_10mb']}, parse {parse:.1f} "
      f"{unit['parse_txt_recipe_10mb']}, ratio {ratio:.2f}x (limit 10x) {'ok' if ok else 'TOO SLOW'}")

for name in sorted({n.rsplit("/", 1)[0] for n in cpu if n.startswith("parse_adversarial/")}):
    one, two = cpu[f"{name}/1"], cpu[f"{name}/2"]
    growth = two / one
    ok = growth <= 3
    failed |= not ok
    print(f"{name.split('/', 1)[1]}: 1 MB {one:.1f} {unit[name + '/1']}, 2 MB {two:.1f} {unit[name + '/2']}, "
          f"growth {growth:.2f}x {'ok' if ok else 'NOT LINEAR'}")

sys.exit(1 if failed else 0)
PY
