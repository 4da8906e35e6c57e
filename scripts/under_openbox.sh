#!/usr/bin/env bash
# Runs a program on an X server of its own, 1366x768 as the department's workstations, with the
# openbox window manager (as LXDE and LXQt use): real frames, title bars and minimising.
# The program waits for the window manager's first frame itself.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  "$@"
' under_openbox "$@"
