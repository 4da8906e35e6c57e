#!/usr/bin/env bash
# Builds the Debian package from a build folder ($1) and checks what it installs: the program,
# the database tool, the schema and a sample config.ini under /opt/quenara, the menu entry and
# the icon, and the packages it needs.
set -euo pipefail
build="$1"
out="$(mktemp -d /tmp/quenara-package.XXXXXX)"
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb="$(ls "$out"/quenara_*.deb)"
fail=0
expect() { echo "missing: $1" >&2; fail=1; }

contents="$(dpkg-deb -c "$deb")"
for path in ./opt/quenara/Quenara ./opt/quenara/quenara-db ./opt/quenara/schema.sql ./opt/quenara/upgrade.sql \
            ./opt/quenara/config.ini.exemplo ./usr/share/applications/quenara.desktop \
            ./usr/share/icons/hicolor/scalable/apps/quenara.svg; do
  grep -q " $path\$" <<<"$contents" || expect "$path"
done
for program in ./opt/quenara/Quenara ./opt/quenara/quenara-db; do
  grep -q "^-rwxr-xr-x .* $program\$" <<<"$contents" || expect "$program executable by everyone"
done
# No config.ini of the build machine: the site writes its own.
! grep -q " ./opt/quenara/config.ini\$" <<<"$contents" || expect "no config.ini in the package"

control="$(dpkg-deb -f "$deb" Package Depends)"
for needed in "Package: quenara" libfbclient2 libqt6widgets6 firebird3.0-server-core fonts-liberation libsodium23; do
  grep -q "$needed" <<<"$control" || expect "control: $needed"
done

dpkg-deb -x "$deb" "$out/root"
desktop="$out/root/usr/share/applications/quenara.desktop"
for line in "Name=Quenara" "Exec=/opt/quenara/Quenara" "Icon=quenara" "Type=Application"; do
  grep -qx "$line" "$desktop" || expect "desktop entry: $line"
done
grep -q "^Categories=.*Education;" "$desktop" || expect "desktop entry: category Education"
grep -q "^GenericName=.*Matrículas" "$desktop" || expect "desktop entry: Portuguese name"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail=1
fi
grep -q "<svg" "$out/root/usr/share/icons/hicolor/scalable/apps/quenara.svg" || expect "icon is an SVG"
# The packaged database tool runs from its place and writes the schema it carries.
schema="$("$out/root/opt/quenara/quenara-db" schema)"
grep -qi "create table" <<<"$schema" || expect "quenara-db schema"

exit "$fail"
