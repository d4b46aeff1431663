#!/bin/sh
# The first time, each sample in a fresh process on one core: the first entry of every scene
# and its first uses (worst frame, ms), with fresh saves and with full ones (every painted
# layer, both hands, everyone dressed, twenty album pictures), as median [min-max] of RUNS.
#   bench/first.sh [RUNS] [WIDTH] [CORE]
set -eu
runs=${1:-5}
width=${2:-720}
core=${3:-2}
bin=${BENCH_FIRST:-build/release/bench_first_frames}
saves=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$saves" "$out"' EXIT
taskset -c "$core" "$bin" prepare "$saves/full" >/dev/null
for kind in fresh full; do
  dir=-
  [ "$kind" = full ] && dir="$saves/full"
  for scene in 1 2 3 4 5 6 7 8; do
    : >"$out"
    i=0
    while [ "$i" -lt "$runs" ]; do
      taskset -c "$core" "$bin" "$scene" "$dir" "$width" >>"$out"
      i=$((i + 1))
    done
    awk -v kind="$kind" -v scene="$scene" '
      { v[$1] = v[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
      END {
        for (k = 1; k <= n; ++k) {
          m = split(substr(v[order[k]], 2), a, " ")
          for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
          med = m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
          printf "%-5s scene %d %-10s %6.1f ms [%.1f-%.1f]\n", kind, scene, order[k], med, a[1], a[m]
        }
      }' "$out"
  done
done
