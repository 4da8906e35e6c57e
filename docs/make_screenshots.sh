#!/usr/bin/env bash
# Makes the README's pictures from the program itself, on a 1366x768 screen, into
# docs/screenshots/: the main windows from the shell tests' demo database, and the full
# referral as printed (its PDF, rendered by pdftoppm). Run it after a build (scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
out="$root/docs/screenshots"
work="$(mktemp -d /tmp/quenara-screenshots.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export XDG_RUNTIME_DIR="$work/runtime" FIREBIRD_LOCK="$work/lock"
mkdir -p "$XDG_RUNTIME_DIR" "$FIREBIRD_LOCK"
chmod 700 "$XDG_RUNTIME_DIR"
export QN_TEST_TEMPLATE_DIR="$work/templates"

screen=(xvfb-run -a -s "-screen 0 1366x768x24")
QT_QPA_PLATFORM=xcb QN_SCREENSHOT_DIR="$out" "${screen[@]}" \
  "$build/bin/test_shell" --gtest_filter='ReadmeScreenshots.*' >"$work/shell.log" 2>&1 ||
  { cat "$work/shell.log"; exit 1; }
QT_QPA_PLATFORM=offscreen QN_REPORT_OUT="$work" \
  "$build/bin/referral_documents_test" --gtest_filter='*FullReferralPrintsTheCurrentRequest*' \
  >"$work/document.log" 2>&1 || { cat "$work/document.log"; exit 1; }
png="$(ls "$work"/*.png | head -n 1)"
cp "$png" "$out/encaminhamento_completo.png"
ls "$out"
