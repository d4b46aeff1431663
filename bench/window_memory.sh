#!/bin/sh
# Memory in a window on a virtual display: the game started on full saves (bench_memory saves)
# in its 540 x 960 window, driven with xdotool through the taps of bench_memory's tour
# (bench_memory clicks: every scene entered and left, the album's page turned, the album left
# by Escape), PAUSE seconds after each (default 5) so every scene opens whole. Then, from /proc/PID/status,
# the peak resident memory over the tour (VmHWM) and the resident memory on the hub after it
# (VmRSS), in MB (10^6 bytes); medians of RUNS runs (default 3) with their range. The game runs
# pinned to core CORE (default 2). Needs Xvfb and xdotool.
#
#   bench/window_memory.sh BUILD_DIR          (e.g. build/release)
set -eu
build=${1:-build/release}
runs=${RUNS:-3}
core=${CORE:-2}
pause=${PAUSE:-5}  # seconds after each tap
game="$build/wedding"
bench="$build/bench_memory"
[ -x "$game" ] && [ -x "$bench" ] || { echo "window_memory.sh: build $game and $bench first"; exit 1; }

. "$(dirname "$0")/window-common.sh"
virtual_display window_memory.sh

"$bench" saves "$dir/saves" 540x960
"$bench" clicks 540x960 >"$dir/clicks"

range() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }'; }
status_mb() { awk -v k="$2:" '$1 == k { printf "%.1f\n", $2 * 1024 / 1e6 }' "/proc/$1/status"; }

: >"$dir/hwm"
: >"$dir/rss"
r=0
while [ $r -lt "$runs" ]; do
  rm -rf "$dir/data" "$dir/prefs"
  cp -r "$dir/saves" "$dir/data"
  taskset -c "$core" "$game" --data-dir "$dir/data" --prefs-dir "$dir/prefs" --set-pref Age=30 \
    --set-pref TutorialNails=1 --set-pref TutorialRing=1 --ads offline --verbose 2>"$dir/game.log" >/dev/null &
  pid=$!
  n=0
  while ! grep -q "First frame presented" "$dir/game.log" 2>/dev/null; do
    n=$((n + 1))
    [ $n -gt 300 ] && { cat "$dir/game.log"; echo "window_memory.sh: no first frame"; exit 1; }
    sleep 0.05
  done
  sleep 1
  wid=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  while read -r what x y; do
    case $what in
      \#*) continue ;;
      click) xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 sleep 0.1 mouseup 1 ;;
      key) xdotool key --window "$wid" "$x" ;;
    esac
    sleep "$pause"
  done <"$dir/clicks"
  status_mb "$pid" VmHWM >>"$dir/hwm"
  status_mb "$pid" VmRSS >>"$dir/rss"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Each arrival on the hub destroys the duplicates of the single instances it brings along.
  back=$(grep -c "Destroying \.\.\." "$dir/game.log" || true)
  [ "$back" -eq "$(grep -c "^# to the hub" "$dir/clicks")" ] ||
    echo "window_memory.sh: run $r came back to the hub $back times, not after every scene"
  r=$((r + 1))
done
echo "window 540x960: VmHWM $(median <"$dir/hwm") MB [$(range <"$dir/hwm")], hub VmRSS $(median <"$dir/rss") MB [$(range <"$dir/rss")] (median of $runs runs)"
