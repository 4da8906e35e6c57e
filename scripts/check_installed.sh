#!/usr/bin/env bash
# The package as a department installs it, in a throwaway root beside the package that
# check_package.sh left in $1 (or under /tmp when a user could not reach that folder): the
# maintainer script run as dpkg runs it (DPKG_ROOT), the database made by root as README says,
# then the program started by an ordinary member of the group quenara on it, and ended by
# SIGTERM; a user outside the group, and a database the group cannot write, told why; the daily
# backup script with its rotation.
# It creates, once, the system group quenara (as the package does) and the system user
# quenara-teste (no home, no login shell), which it adds to the group. It needs root: exit 77
# (skipped) otherwise.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "needs root: it makes a group and a user and runs as them"; exit 77; }
package_dir="$(cd "$1" && pwd)"
deb="$(ls "$package_dir"/quenara_*.deb)"
clerk=quenara-teste
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }

work="$package_dir/installed"
rm -rf "$work"
mkdir -p "$work"
chmod 0755 "$work"
if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$work"; then
  work="$(mktemp -d /tmp/quenara-installed.XXXXXX)"
  chmod 0755 "$work"
  trap 'rm -rf "$work"' EXIT
fi
root="$work/root"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/DEBIAN"
data="$root/var/lib/quenara"
lock="$data/lock"
config="$root/opt/quenara/config.ini"
db="$data/banco.fdb"
# root's own engine runs keep their lock files away from the machine's /tmp/firebird
export FIREBIRD_LOCK="$work/root-lock"

mode_is() { # path "mode owner:group"
  local got
  got="$(stat -c '%a %U:%G' "$1")"
  [ "$got" = "$2" ] || problem "$1 is $got, expected $2"
}

# --- the maintainer script: group, folders, config.ini; run again as an upgrade does
DPKG_ROOT="$root" sh "$work/DEBIAN/postinst" configure
getent group quenara >/dev/null || problem "no group quenara"
mode_is "$data" "2775 root:quenara"
mode_is "$lock" "2770 root:quenara"
mode_is "$config" "640 root:quenara"
mode_is "$root/etc/quenara/backup.conf" "600 root:root"
cmp -s "$config" "$root/opt/quenara/config.ini.exemplo" || problem "config.ini is not the sample"
edited="$(sed "s|^DATABASE=.*|DATABASE=$db|" "$config")"
printf '%s\n' "$edited" >"$config"
DPKG_ROOT="$root" sh "$work/DEBIAN/postinst" configure
grep -qx "DATABASE=$db" "$config" || problem "a second configure replaced the site's config.ini"
mode_is "$config" "640 root:quenara"

# --- README: the database made by root; a clerk let in with adduser
"$root/opt/quenara/quenara-db" create "$db" --demo >/dev/null
mode_is "$db" "660 root:quenara"
id "$clerk" >/dev/null 2>&1 ||
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$clerk"
adduser --quiet "$clerk" quenara

# Runs the program as a user, with a fresh home, in the background; its output in $work/<user>.log
start_as() { # user
  local user="$1"
  install -d -m 0700 -o "$user" "$work/home-$user"
  setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups \
    env -i HOME="$work/home-$user" XDG_RUNTIME_DIR="$work/home-$user" QT_QPA_PLATFORM=offscreen \
    PATH=/usr/bin:/bin LANG=C.UTF-8 FIREBIRD_LOCK="$lock" "$root/opt/quenara/Quenara" \
    >"$work/$user.log" 2>&1 &
  pid=$!
}
database_open() { ! flock --nonblock --shared "$db" true 2>/dev/null; }
# Ends the program with SIGTERM; its exit status in $ended, 255 when it had to be killed.
end_it() {
  kill -TERM "$pid"
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    problem "SIGTERM did not end the program"
  fi
  ended=0
  wait "$pid" || ended=$?
}
wait_for_text() { # user text
  for _ in $(seq 1 300); do
    grep -qsF "$2" "$work/$1.log" && return 0
    sleep 0.1
  done
  problem "the start of $1 did not say: $2 (it said: $(cat "$work/$1.log"))"
}

# --- a member of the group starts it on the embedded database, and SIGTERM ends it
start_as "$clerk"
for _ in $(seq 1 300); do
  database_open && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
database_open || problem "the program of $clerk did not open the database: $(cat "$work/$clerk.log")"
sleep 2 # the start queries and the login form
grep -q "Não foi possível abrir" "$work/$clerk.log" && problem "the start failed: $(cat "$work/$clerk.log")"
locks="$(find "$lock" -type f)"
[ -n "$locks" ] || problem "no lock files in $lock"
for file in $locks; do
  mode_is "$file" "660 $clerk:quenara"
done
end_it
[ "$ended" -eq 0 ] || problem "SIGTERM ended it with status $ended"
database_open && problem "the database is still held after the end"

# --- a user outside the group is told why, and how to get in
start_as nobody
wait_for_text nobody "O usuário nobody não pode ler o config.ini."
wait_for_text nobody "adduser nobody quenara"
end_it

# --- a database the group may not write: the member is told so
chmod 0600 "$db"
start_as "$clerk"
wait_for_text "$clerk" "O usuário $clerk não tem permissão de ler e gravar o arquivo do banco."
end_it
chmod 0660 "$db"

# --- the daily backup: a verified backup of today, the newest ones kept
backups="$work/backups"
mkdir -p "$backups"
for day in 2020-01-01 2020-01-02 2020-01-03; do
  echo antiga >"$backups/quenara-$day.fbk"
done
echo outro >"$backups/outro-arquivo.txt"
QUENARA_BACKUP_DATABASE="$db" QUENARA_BACKUP_DIR="$backups" QUENARA_BACKUP_KEEP=2 \
  "$root/opt/quenara/quenara-backup" >"$work/backup.log" 2>&1 || problem "backup script: $(cat "$work/backup.log")"
today="quenara-$(date +%Y-%m-%d).fbk"
left="$(cd "$backups" && ls | tr '\n' ' ')"
[ "$left" = "outro-arquivo.txt quenara-2020-01-03.fbk $today " ] || problem "backups left: $left"
mode_is "$backups/$today" "600 root:root"
"$root/opt/quenara/quenara-db" verify "$backups/$today" "$db" | grep -q "igual ao banco" ||
  problem "today's backup is not the database"
QUENARA_BACKUP_DATABASE="$db" QUENARA_BACKUP_DIR="$backups" QUENARA_BACKUP_KEEP=0 \
  "$root/opt/quenara/quenara-backup" >/dev/null 2>&1 && problem "KEEP=0 was accepted"

[ "$fail" -eq 0 ] && [ "$work" = "$package_dir/installed" ] && rm -rf "$work"
exit "$fail"
