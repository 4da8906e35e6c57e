#!/usr/bin/env bash
# Formats every tracked C++ source with clang-format 14 (.clang-format); `--check` changes
# nothing and fails, naming the places, when a source is not formatted. Another major version
# formats some constructs differently, so only 14 is used.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
    "$candidate" --version | grep -Eq 'version 14\.'; then
    format="$candidate"
    break
  fi
done
if [ -z "$format" ]; then
  echo "clang-format 14 not found (Debian package clang-format-14)" >&2
  exit 1
fi
if [ "${1:-}" = "--check" ]; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$format" --dry-run -Werror
else
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r "$format" -i
fi
