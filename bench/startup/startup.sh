#!/usr/bin/env bash
# Start-up to the first frame: our floor program (SDL's offscreen window, the GL context, one
# shader, one frame presented) and `sequins --headless --frames 1` on a data folder of a returning
# user (started before, consent given), each run RUNS times in turn in this same run, with the
# wall time and peak resident memory of each run. Prints the medians and the app as a multiple
# of the floor's time and as megabytes above the floor's memory.
#   bench/startup/startup.sh [BUILD_DIR] [RUNS]      (default build/release, 9 runs)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
runs="${2:-9}"
app="$build/bin/sequins"
floor="$build/bench/startup/startup_floor"
for program in "$app" "$floor"; do
  [[ -x "$program" ]] || { echo "startup.sh: $program is missing (build with -DSEQUINS_BUILD_BENCH=ON)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

# A returning user: the app has run once in this folder and the consent is given.
"$app" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
sqlite3 "$data/prefs.sqlite" "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('userAgreedGDPR', 'int', 1)"

# One run: "seconds kilobytes" of the command.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/rss" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/floor" && : >"$work/app"
for ((i = 0; i < runs; ++i)); do
  measure "$floor" >>"$work/floor"
  measure "$app" --headless --frames 1 --data-dir "$data" >>"$work/app"
done

floor_us=$(cut -d' ' -f1 "$work/floor" | median)
floor_kb=$(cut -d' ' -f2 "$work/floor" | median)
app_us=$(cut -d' ' -f1 "$work/app" | median)
app_kb=$(cut -d' ' -f2 "$work/app" | median)
awk -v fu="$floor_us" -v fk="$floor_kb" -v au="$app_us" -v ak="$app_kb" -v n="$runs" 'BEGIN {
  printf "median of %d runs each     time        peak resident\n", n
  printf "floor (GL start, 1 frame)  %8.1f ms  %8.1f MB\n", fu / 1000, fk / 1024
  printf "sequins --frames 1         %8.1f ms  %8.1f MB\n", au / 1000, ak / 1024
  printf "app / floor                %8.2fx     %+8.1f MB\n", au / fu, (ak - fk) / 1024
}'
