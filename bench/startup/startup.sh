#!/usr/bin/env bash
# Start-up to the first frame and to home: our floor program (SDL's offscreen window, the GL
# context, one shader, one frame presented), `sequins --headless --frames 1`, and `sequins
# --headless` driven until the start-up has hidden the loading screen over home (fixed steps),
# on a data folder of a returning user (started before, consent given), each run RUNS times in
# turn in this same run, with the wall time and peak resident memory of each run. Prints the
# medians and each as a multiple of the floor's time and as megabytes above the floor's memory.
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

# Home is shown once the main scene's loading screen, there from its first frame, is hidden.
script="$work/home.jsonl"
printf '%s\n' '{"cmd":"wait","name":"LoadingPanel","active":true,"timeout":30}' \
  '{"cmd":"wait","name":"LoadingPanel","active":false,"timeout":30}' '{"cmd":"quit"}' >"$script"
if "$app" --headless --data-dir "$data" --script "$script" 2>/dev/null | grep -q '"ok":false'; then
  echo "startup.sh: the app did not reach home" >&2
  exit 1
fi

# One run: "seconds kilobytes" of the command.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M" -o "$work/rss" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/floor" && : >"$work/app" && : >"$work/home"
for ((i = 0; i < runs; ++i)); do
  measure "$floor" >>"$work/floor"
  measure "$app" --headless --frames 1 --data-dir "$data" >>"$work/app"
  measure "$app" --headless --data-dir "$data" --script "$script" >>"$work/home"
done

floor_us=$(cut -d' ' -f1 "$work/floor" | median)
floor_kb=$(cut -d' ' -f2 "$work/floor" | median)
app_us=$(cut -d' ' -f1 "$work/app" | median)
app_kb=$(cut -d' ' -f2 "$work/app" | median)
home_us=$(cut -d' ' -f1 "$work/home" | median)
home_kb=$(cut -d' ' -f2 "$work/home" | median)
awk -v fu="$floor_us" -v fk="$floor_kb" -v au="$app_us" -v ak="$app_kb" -v hu="$home_us" -v hk="$home_kb" \
  -v n="$runs" 'BEGIN {
  printf "median of %d runs each     time        peak resident\n", n
  printf "floor (GL start, 1 frame)  %8.1f ms  %8.1f MB\n", fu / 1000, fk / 1024
  printf "sequins --frames 1         %8.1f ms  %8.1f MB\n", au / 1000, ak / 1024
  printf "sequins to home shown      %8.1f ms  %8.1f MB\n", hu / 1000, hk / 1024
  printf "first frame / floor        %8.2fx     %+8.1f MB\n", au / fu, (ak - fk) / 1024
  printf "home shown / floor         %8.2fx     %+8.1f MB\n", hu / fu, (hk - fk) / 1024
  printf "home shown / first frame   %8.2fx     %+8.1f MB\n", hu / au, (hk - ak) / 1024
}'
