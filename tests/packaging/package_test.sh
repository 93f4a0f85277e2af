#!/usr/bin/env bash
# Builds the Debian package of BUILD_DIR as `make package` does, unpacks it without installing it
# (dpkg-deb -x) and checks its files and its control fields, Depends above all.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C
build=$1
id=org.pellimor.RecipeScaler

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  printf 'FAIL: %b\n' "$*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack:\n$(cat "$work/cpack.log")"
packages=("$work"/out/*.deb)
((${#packages[@]} == 1)) && [[ -f "${packages[0]}" ]] || fail "expected one .deb:\n$(ls "$work/out")"
deb=${packages[0]}

dpkg-deb -x "$deb" "$work/root"
expected="usr/bin/recipe-scaler
usr/share/applications/$id.desktop
usr/share/doc/pellimor-recipe-scaler/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml"
actual=$(cd "$work/root" && find . ! -type d | sed 's|^\./||' | sort)
[[ "$actual" == "$expected" ]] || fail "files in the package:\n$actual\nexpected:\n$expected"
[[ -x "$work/root/usr/bin/recipe-scaler" ]] || fail "the program is not executable"
grep -q '^License: GPL-3.0-or-later$' "$work/root/usr/share/doc/pellimor-recipe-scaler/copyright" ||
  fail "the copyright file does not name GPL-3.0-or-later"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == pellimor-recipe-scaler ]] || fail "Package: $(field Package)"
[[ "$(basename "$deb")" == "pellimor-recipe-scaler_$(field Version)_$(field Architecture).deb" ]] ||
  fail "file name $(basename "$deb") is not Debian's"
[[ "$(field Section)" == utils ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
(($(wc -l <<<"$description") > 1)) || fail "Description has no long part:\n$description"
synopsis=$(head -n1 <<<"$description")
long_start=$(sed -n 2p <<<"$description" | sed 's/^ *//')
[[ "$long_start" != "$synopsis" ]] || fail "the long description repeats the synopsis:\n$description"

# Depends is computed from the program's libraries: each one it links shows up with a version.
depends=$(field Depends)
mapfile -t entries < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
for library in libc6 libstdc++6 libgmp10 libmpfr6 libqt6core6 libqt6widgets6; do
  found=false
  for entry in "${entries[@]}"; do
    [[ "$entry" == "$library (>= "*")" ]] && found=true
  done
  $found || fail "Depends lacks $library:\n$depends"
done
echo "PASS: $(basename "$deb"), Depends: $depends"
