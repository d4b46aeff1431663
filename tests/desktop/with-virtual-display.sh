#!/bin/sh
# Runs a program on a fresh virtual display, big enough for a 2000 x 1000 window. The server
# picks a free display number itself, so runs in parallel (several build trees testing at once)
# never take each other's display.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: no virtual display"; exit 77; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 2200x1200x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
# The number arrives once the server takes connections.
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$dir/display" ]; then
  cat "$dir/server.log"
  echo "the virtual display did not start"
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
