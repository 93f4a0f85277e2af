#!/usr/bin/env bash
# Compares the text reader's benchmarks from one run: parsing the 10 MB cookbook against merely
# splitting it into lines (at most 10x), and each adversarial shape at 2 MB against 1 MB (about 2x
# when linear, 4x when quadratic; above 3x fails). Each figure is the least CPU time of five
# repetitions, which other load on the machine disturbs least.
set -euo pipefail
build=${1:-build/release/bench}
program="$build/textimport/bench_textimport"
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$program" --benchmark_format=json --benchmark_repetitions=5 >"$json"
python3 - "$json" <<'PY'
import json, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
cpu, unit = {}, {}
for r in runs:
    if r.get("run_type") == "iteration":
        name = r["run_name"]
        cpu[name] = min(cpu.get(name, r["cpu_time"]), r["cpu_time"])
        unit[name] = r["time_unit"]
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
