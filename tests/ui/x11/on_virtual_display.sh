#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: Xvfb picks a free
# display number and reports it, so runs side by side never collide.
set -euo pipefail
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number_file"' EXIT
for _ in $(seq 200); do
  [ -s "$number_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$number_file" ] || { echo "Xvfb reported no display" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$number_file")" QT_QPA_PLATFORM=xcb "$@"
