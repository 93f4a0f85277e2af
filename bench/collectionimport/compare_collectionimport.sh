#!/usr/bin/env bash
# Import Collection of a 10,000-recipe Paprika export (a zip of gzip-compressed JSON recipes, made
# here) into an empty store, beside Python reading the same archive with zipfile, gzip and json:
# both take every entry, inflate it and parse its JSON. Runs alternate, best of five each, in one
# run. The import does more than Python (each recipe's lines through the ingredient reader, the
# names planned, the store written and flushed). Checks the import takes at most 3x Python's time.
set -euo pipefail
build=${1:-build/release/bench}
timing="$build/collectionimport/collection_import_timing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/store"
python3 - "$timing" "$work" <<'PY'
import gzip, io, json, random, subprocess, sys, time, zipfile

timing, work = sys.argv[1], sys.argv[2]
archive = f"{work}/export.paprikarecipes"
COUNT, ROUNDS = 10_000, 5

random.seed(7)
units = ["cup", "cups", "tbsp", "tsp", "g", "ml", "oz", "lb", ""]
amounts = ["1", "2", "1 1/2", "\u00bd", "3/4", "250"]
foods = ["flour", "sugar", "milk", "butter", "eggs", "rice", "stock", "onion", "garlic", "salt to taste"]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(COUNT):
        lines = []
        for _ in range(random.randint(4, 14)):
            food = random.choice(foods)
            lines.append(food if food == "salt to taste" else
                         f"{random.choice(amounts)} {random.choice(units)} {food}".replace("  ", " "))
        recipe = {
            "uid": f"{i:08X}-0000-0000-0000-000000000000", "name": f"Recipe {i}",
            "servings": random.choice(["4", "6 servings", "Makes 12", ""]),
            "ingredients": "\n".join(lines),
            "directions": "\n".join(f"{n}. Step {n} of recipe {i}, stirred well." for n in range(1, random.randint(3, 9))),
            "notes": "Keeps for a week.", "description": "", "source": "Family", "source_url": "",
            "prep_time": "10 min", "cook_time": "20 min", "categories": ["Dinner"], "rating": 4,
            "nutritional_info": "", "difficulty": "", "photo": None, "photo_hash": None, "image_url": None,
            "created": "2024-01-01 12:00:00", "hash": "%064x" % i,
        }
        z.writestr(f"Recipe {i}.paprikarecipe", gzip.compress(json.dumps(recipe).encode(), mtime=0))


def python_read():
    start, cpu_start = time.perf_counter(), time.process_time()
    recipes = []
    with zipfile.ZipFile(archive) as z:
        for name in z.namelist():
            recipes.append(json.loads(gzip.decompress(z.read(name))))
    assert len(recipes) == COUNT
    return time.perf_counter() - start, time.process_time() - cpu_start


INF = float("inf")
python_best, python_cpu, import_best, import_cpu, count, failures = INF, INF, INF, INF, 0, 0
for _ in range(ROUNDS):
    wall, cpu = python_read()
    python_best, python_cpu = min(python_best, wall), min(python_cpu, cpu)
    out = subprocess.run([timing, archive, f"{work}/store", "1"], check=True, capture_output=True, text=True).stdout
    wall, cpu, count, failures = out.split()
    import_best, import_cpu = min(import_best, float(wall)), min(import_cpu, float(cpu))
count, failures = int(count), int(failures)
ratio = import_best / python_best
import os
print(f"Paprika export of {COUNT} recipes ({os.path.getsize(archive) / 1e6:.1f} MB): Python zipfile+gzip+json {python_best * 1000:.0f} ms wall "
      f"({python_cpu * 1000:.0f} ms CPU), Import Collection into an empty store {import_best * 1000:.0f} ms wall "
      f"({import_cpu * 1000:.0f} ms CPU), {count} recipes stored, {failures} not read: {ratio:.2f}x wall, "
      f"{import_cpu / python_cpu:.2f}x CPU (target <= 3x)")
if count + failures != COUNT or ratio > 3:
    sys.exit("FAIL")
PY
