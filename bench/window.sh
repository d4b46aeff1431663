#!/bin/sh
# The game in a window on a virtual display, paired with the yardstick (bench_yardstick: the
# least a program can do to show a portrait picture with SDL's software renderer):
#
#   start-up  process start to the first presented frame (the game logs "First frame presented
#             X s after process start", the yardstick prints the same), runs alternating;
#   idle      processor time over 10 s of the game standing on the level selection (reached by
#             clicking Play with xdotool) against the yardstick presenting at 60 Hz.
#
# Medians of RUNS runs (default 7) and their ratios. Both programs run pinned to core CORE
# (default 2). Needs Xvfb and xdotool.
#
#   bench/window.sh BUILD_DIR          (e.g. build/release)
set -eu
build=${1:-build/release}
runs=${RUNS:-7}
core=${CORE:-2}
game="$build/wedding"
yardstick="$build/bench_yardstick"
[ -x "$game" ] && [ -x "$yardstick" ] || { echo "window.sh: build $game and $yardstick first"; exit 1; }

. "$(dirname "$0")/window-common.sh"
virtual_display window.sh

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 after the bracketed name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Waits for a line in a file; prints it.
await() {
  n=0
  while ! grep -q "$2" "$1" 2>/dev/null; do
    n=$((n + 1))
    [ $n -gt 300 ] && { echo "window.sh: no \"$2\" in $1" >&2; cat "$1" >&2; return 1; }
    sleep 0.05
  done
  grep -m 1 "$2" "$1"
}
seconds_in() { sed -n 's/.*presented* \([0-9.]*\) s after process start.*/\1/p; s/.*first present \([0-9.]*\) s.*/\1/p' | head -n 1; }

start_game() {
  rm -f "$dir/game.log"
  # A player who answered the age question before; no banner, so Play rests where it is drawn.
  # Verbose, for the log's line of the first present on standard error.
  taskset -c "$core" "$game" --data-dir "$dir/data" --prefs-dir "$dir/prefs" --set-pref Age=30 --ads offline \
    --verbose 2>"$dir/game.log" >/dev/null &
  pid=$!
}
stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# One run first so the save files exist, as on every start but the very first.
start_game
await "$dir/game.log" "First frame presented" >/dev/null
sleep 1
stop_game

: >"$dir/start-game"
: >"$dir/start-yard"
: >"$dir/start-ratio"
r=0
while [ $r -lt "$runs" ]; do
  start_game
  g=$(await "$dir/game.log" "First frame presented" | seconds_in)
  stop_game
  y=$(taskset -c "$core" "$yardstick" once | seconds_in)
  echo "$g" >>"$dir/start-game"
  echo "$y" >>"$dir/start-yard"
  echo "$g $y" | awk '{ print $1 / $2 }' >>"$dir/start-ratio"
  r=$((r + 1))
done
sg=$(median <"$dir/start-game")
sy=$(median <"$dir/start-yard")
sr=$(median <"$dir/start-ratio")
echo "start-up: game $sg s, yardstick $sy s to the first present; game / yardstick $sr (median of $runs pairs)"

: >"$dir/idle-game"
: >"$dir/idle-yard"
: >"$dir/idle-ratio"
r=0
while [ $r -lt "$runs" ]; do
  start_game
  await "$dir/game.log" "First frame presented" >/dev/null
  sleep 1
  wid=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # Play sits 515 of the 1280 canvas pixels below the middle of the window's height.
  xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2 + 515 * HEIGHT / 1280)) mousedown 1 sleep 0.1 mouseup 1
  sleep 3  # the fade to the level selection takes 2 s
  [ $r -eq 0 ] && import -window "$wid" "$dir/levels.png" 2>/dev/null && cp "$dir/levels.png" "${SHOT:-/dev/null}" 2>/dev/null || true
  a=$(cpu_ticks "$pid")
  sleep 10
  b=$(cpu_ticks "$pid")
  stop_game
  taskset -c "$core" "$yardstick" idle 12 >/dev/null &
  ypid=$!
  sleep 1
  c=$(cpu_ticks "$ypid")
  sleep 10
  d=$(cpu_ticks "$ypid")
  wait "$ypid" || true
  g=$(echo "$a $b $ticks" | awk '{ print 100 * ($2 - $1) / $3 / 10 }')
  y=$(echo "$c $d $ticks" | awk '{ print 100 * ($2 - $1) / $3 / 10 }')
  echo "$g" >>"$dir/idle-game"
  echo "$y" >>"$dir/idle-yard"
  echo "$g $y" | awk '{ print ($2 > 0 ? $1 / $2 : 0) }' >>"$dir/idle-ratio"
  r=$((r + 1))
done
ig=$(median <"$dir/idle-game")
iy=$(median <"$dir/idle-yard")
ir=$(median <"$dir/idle-ratio")
echo "idle: game $ig % of a core on the level selection, yardstick $iy % at 60 Hz; game / yardstick $ir (median of $runs pairs)"
