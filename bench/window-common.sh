# Sourced by the window benchmarks.
#
# `virtual_display NAME` checks for Xvfb and xdotool, makes the
# temporary folder $dir (removed at exit) and starts a fresh virtual display in it, on a screen
# the default 540 x 960 window fits on unshrunk, with DISPLAY exported. NAME prefixes messages.
virtual_display() {
  for tool in Xvfb xdotool; do
    command -v $tool >/dev/null 2>&1 || { echo "$1: $tool is not installed"; exit 77; }
  done
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1200x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
  server=$!
  trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
  i=0
  while [ ! -s "$dir/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$dir/display" ] || { cat "$dir/server.log"; echo "$1: the virtual display did not start"; exit 1; }
  DISPLAY=":$(head -n 1 "$dir/display")"
  export DISPLAY
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
