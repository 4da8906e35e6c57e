#!/usr/bin/env bash
# Builds the Debian package from a build folder ($1) into a folder ($2, kept for
# check_installed.sh) and checks it as Debian would: what it installs, with which owners and
# modes; its control data and maintainer scripts; lintian (no error or warning, and the
# hardening it looks for); the menu entry; the backup's systemd units; the tool it carries.
set -euo pipefail
build="$(cd "$1" && pwd)"
rm -rf "$2"
mkdir -p "$2"
out="$(cd "$2" && pwd)"

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb="$(ls "$out"/quenara_*.deb)"
fail=0
expect() { echo "missing: $1" >&2; fail=1; }

contents="$(dpkg-deb -c "$deb")"
entry() { # mode path
  grep -q "^$1 root/root .* $2\$" <<<"$contents" || expect "$2, $1 root/root"
}
for program in Quenara quenara-db quenara-backup; do
  entry -rwxr-xr-x "./opt/quenara/$program"
done
for file in ./opt/quenara/schema.sql ./opt/quenara/upgrade.sql ./opt/quenara/config.ini.exemplo \
            ./etc/quenara/backup.conf \
            ./usr/share/applications/quenara.desktop ./usr/share/icons/hicolor/scalable/apps/quenara.svg \
            ./lib/systemd/system/quenara-backup.service ./lib/systemd/system/quenara-backup.timer \
            ./usr/share/doc/quenara/copyright ./usr/share/doc/quenara/changelog.gz \
            ./usr/share/doc/quenara/README.md ./usr/share/lintian/overrides/quenara; do
  entry -rw-r--r-- "$file"
done
# config.ini is the site's: the package makes it once, from the sample, and never replaces it
! grep -q " ./opt/quenara/config.ini\$" <<<"$contents" || expect "no config.ini in the package"
! grep -q "bin/test_\|bin/bench_" <<<"$contents" || expect "no tests or benchmarks in the package"

control="$(dpkg-deb -f "$deb" Package Depends Maintainer Description)"
for needed in "Package: quenara" libfbclient2 libqt6widgets6 firebird3.0-server-core firebird3.0-utils \
              fonts-liberation adduser libsodium23 "Maintainer: Equipe Quenara <quenara@educacao.example.gov.br>"; do
  grep -qF "$needed" <<<"$control" || expect "control: $needed"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 5 ] || expect "control: an extended description"

dpkg-deb -e "$deb" "$out/DEBIAN"
grep -qx /etc/quenara/backup.conf "$out/DEBIAN/conffiles" || expect "conffile /etc/quenara/backup.conf"
for script in postinst postrm; do
  [ -x "$out/DEBIAN/$script" ] || expect "executable $script"
  sh -n "$out/DEBIAN/$script" || expect "$script in valid shell"
done

# No error or warning; and the hardening Debian's own packages have (lintian tells it at
# info level).
lintian --display-info --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
if grep -E "^[EW]: |hardening-" "$out/lintian.log"; then
  echo "lintian objects (all it said is in $out/lintian.log)" >&2
  fail=1
fi

dpkg-deb -x "$deb" "$out/root"
# FORTIFY_SOURCE shows in a binary only where the compiler could not prove a copy safe: the
# compiles say it instead. Control-flow protection needs a toolchain Debian does not use.
commands="$(grep -c '"command":' "$build/compile_commands.json")"
fortified="$(grep '"command":' "$build/compile_commands.json" | grep -c -- '-D_FORTIFY_SOURCE=2')"
[ "$commands" -gt 0 ] && [ "$fortified" -eq "$commands" ] || expect "every compile with _FORTIFY_SOURCE=2 ($fortified of $commands)"
if command -v hardening-check >/dev/null; then
  for program in Quenara quenara-db; do
    hardening-check --nofortify --nocfprotection "$out/root/opt/quenara/$program" || fail=1
  done
fi

desktop="$out/root/usr/share/applications/quenara.desktop"
for line in "Name=Quenara" "Exec=/opt/quenara/Quenara" "Icon=quenara" "Type=Application" "Categories=Education;"; do
  grep -qx "$line" "$desktop" || expect "desktop entry: $line"
done
grep -q "^GenericName=.*Matrículas" "$desktop" || expect "desktop entry: Portuguese name"
desktop-file-validate "$desktop" || fail=1
grep -q "<svg" "$out/root/usr/share/icons/hicolor/scalable/apps/quenara.svg" || expect "icon is an SVG"

units="$out/root/lib/systemd/system"
grep -qx "ExecStart=/opt/quenara/quenara-backup" "$units/quenara-backup.service" || expect "the service runs the script"
grep -qx "EnvironmentFile=/etc/quenara/backup.conf" "$units/quenara-backup.service" || expect "the service's settings"
grep -qx "WantedBy=timers.target" "$units/quenara-backup.timer" || expect "the timer can be enabled"
if command -v systemd-analyze >/dev/null; then
  # verified where they were unpacked: the paths they name pointed there
  mkdir -p "$out/units"
  sed "s|/opt/quenara/|$out/root/opt/quenara/|; s|/etc/quenara/|$out/root/etc/quenara/|" \
    "$units/quenara-backup.service" >"$out/units/quenara-backup.service"
  cp "$units/quenara-backup.timer" "$out/units/"
  systemd-analyze verify "$out/units/quenara-backup.timer" "$out/units/quenara-backup.service" || fail=1
fi
# enabled by nobody: the IT person turns it on
! grep -rq "systemctl enable\|deb-systemd-helper enable" "$out/DEBIAN" || expect "the timer off by default"

# The package's own build (scripts/package.sh) leaves the tests and benchmarks out.
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$source_dir" -B "$out/without-tests" -G Ninja -DQN_BUILD_TESTS=OFF >"$out/without-tests.log" 2>&1 ||
  { cat "$out/without-tests.log"; fail=1; }
targets="$(cmake --build "$out/without-tests" --target help)"
grep -q "^Quenara:" <<<"$targets" && grep -q "^quenara-db:" <<<"$targets" || expect "the programs without the tests"
! grep -qE "^(test_|bench_)" <<<"$targets" || expect "no tests or benchmarks built for the package"

# The packaged database tool runs from its place and writes the schema it carries.
schema="$("$out/root/opt/quenara/quenara-db" schema)"
grep -qi "create table" <<<"$schema" || expect "quenara-db schema"

exit "$fail"
