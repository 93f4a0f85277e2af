#!/usr/bin/env bash
# `make clean` on a build tree that holds recipe stores: every build file goes, every store stays.
# Usage: clean_keeps_recipes_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  printf 'FAIL: %b\n' "$*" >&2
  exit 1
}

mkdir -p "$work/build/release/src/ui/CMakeFiles" "$work/build/dev/src/ui" "$work/build/dev/tests/store"
touch "$work/build/release/src/ui/recipe-scaler" "$work/build/release/src/ui/CMakeFiles/a.o" \
  "$work/build/release/CMakeCache.txt" "$work/build/dev/src/ui/recipes.json.tmp"
echo '{"Soup": {}}' >"$work/build/release/src/ui/recipes.json"
echo 'not json' >"$work/build/release/src/ui/recipes.json.unreadable-1"
echo '{}' >"$work/build/dev/src/ui/recipes.json"
ln -s /nowhere "$work/build/dev/src/ui/link"

make -s -C "$work" -f "$source_dir/Makefile" clean >"$work/clean.log"

expected="build/dev/src/ui/recipes.json
build/release/src/ui/recipes.json
build/release/src/ui/recipes.json.unreadable-1"
actual=$(cd "$work" && find build ! -type d | sort)
[[ "$actual" == "$expected" ]] || fail "left after make clean:\n$actual\nexpected:\n$expected"
[[ "$(<"$work/build/release/src/ui/recipes.json")" == '{"Soup": {}}' ]] || fail "a store changed"
empty_folders=$(find "$work/build" -type d -empty)
[[ -z "$empty_folders" ]] || fail "empty folders left:\n$empty_folders"
echo PASS
