#!/usr/bin/env bash
# Installs BUILD_DIR into a staging folder as a package does (DESTDIR, prefix /usr), checks that
# every file is where the freedesktop specifications expect it and passes their validators, then
# starts the installed program headless in a folder it may not write to and watches, through
# strace, that it reads its store from the user's data folder and from nowhere else.
# Usage: installed_program_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C
build=$1
id=org.pellimor.RecipeScaler

stage=$(mktemp -d)
program_pid=
cleanup() {
  [[ -z "$program_pid" ]] || kill -KILL "$program_pid" 2>/dev/null || true
  chmod -R u+w "$stage"
  rm -rf "$stage"
}
trap cleanup EXIT
fail() {
  printf 'FAIL: %b\n' "$*" >&2
  exit 1
}

DESTDIR=$stage/root cmake --install "$build" --prefix /usr >"$stage/install.log"

expected="usr/bin/recipe-scaler
usr/share/applications/$id.desktop
usr/share/doc/pellimor-recipe-scaler/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml"
actual=$(cd "$stage/root" && find . ! -type d | sed 's|^\./||' | sort)
[[ "$actual" == "$expected" ]] || fail "installed files:\n$actual\nexpected:\n$expected"
[[ -x "$stage/root/usr/bin/recipe-scaler" ]] || fail "the program is not executable"

desktop_file=$stage/root/usr/share/applications/$id.desktop
findings=$(desktop-file-validate "$desktop_file" 2>&1) || fail "desktop-file-validate:\n$findings"
[[ -z "$findings" ]] || fail "desktop-file-validate:\n$findings"
grep -qx "Exec=recipe-scaler %F" "$desktop_file" || fail "Exec does not start the installed program with the files"
# Every MIME type the entry declares is one the shared database knows once the package's own
# definitions are added: build a database of both and look each type up.
mime=$stage/mime
mkdir -p "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$stage/root/usr/share/mime/packages/$id.xml" "$mime/packages/"
findings=$(update-mime-database -V "$mime" 2>&1 | grep -iE 'warn|error|invalid' || true)
[[ -z "$findings" ]] || fail "update-mime-database:\n$findings"
for type in $(sed -n 's/^MimeType=//p' "$desktop_file" | tr ';' ' '); do
  grep -qxF "$type" "$mime/types" || fail "the desktop entry declares $type, which no MIME definition names"
done
grep -qx "Icon=$id" "$desktop_file" || fail "Icon does not name the installed icon"
# The whole tree: the metainfo, and that its launchable desktop entry and icon are installed.
findings=$(appstreamcli validate-tree --no-net "$stage/root" 2>&1) || fail "appstreamcli validate-tree:\n$findings"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$stage/root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not name the licence"

# A user whose data folder already holds a store, running the program from a folder it cannot
# write to. Root ignores file permissions, so a root run gives that power up first.
home=$stage/home
store_folder=$home/.local/share/pellimor/recipe-scaler
mkdir -p "$store_folder"
printf '{\n  "Pancakes": {\n    "servings": 4,\n    "ingredients": []\n  }\n}' >"$store_folder/recipes.json"
chmod a-w "$stage/root/usr/bin"
as_user=()
((EUID != 0)) || as_user=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
! "${as_user[@]}" test -w "$stage/root/usr/bin" || fail "the program's folder stays writable"

strace -o /dev/null true 2>/dev/null || {
  echo "SKIP: strace cannot trace processes here"
  exit 77
}
trace=$stage/trace
strace -f -qq -s 4096 -e trace=openat,open,creat -o "$trace" \
  sh -c 'echo $$ >"$0"; exec "$@"' "$stage/pid" \
  env HOME="$home" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  "${as_user[@]}" "$stage/root/usr/bin/recipe-scaler" >"$stage/program.log" 2>&1 &
tracer=$!
store_opened="\"$store_folder/recipes.json\", O_RDONLY[^)]*\) = [0-9]"
for ((tenths = 0; tenths < 900; tenths++)); do
  [[ -z "$program_pid" && -s "$stage/pid" ]] && program_pid=$(<"$stage/pid")
  grep -qE "$store_opened" "$trace" 2>/dev/null && break
  kill -0 "$tracer" 2>/dev/null || break
  sleep 0.1
done
[[ -z "$program_pid" ]] || kill -KILL "$program_pid" 2>/dev/null || true
{ wait "$tracer"; } 2>/dev/null || true # strace ends with its tracee's SIGKILL

grep -qE "$store_opened" "$trace" ||
  fail "the program did not read $store_folder/recipes.json\n$(grep recipes "$trace")\n$(cat "$stage/program.log")"
others=$(grep 'recipes\.json' "$trace" | grep -vF "\"$store_folder/recipes.json\"" || true)
[[ -z "$others" ]] || fail "the program opened another store:\n$others"
echo "PASS: installed files, both validators, the store read from $store_folder"
