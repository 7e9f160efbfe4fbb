#!/usr/bin/env bash
# Start-up to home with the app's server on loopback against the same start with no server
# configured, in this same run. Four starts, each RUNS times in turn, each on a data folder
# whose consent is given: a first start and a later one with no server (`server.baseUrl`
# empty, so no call goes out); a first start against sequins-server on 127.0.0.1 (the
# registration is waited for; the remote settings, statistics and featured calls are not); and
# a registered device's later start against it. Each run is `sequins --headless` driven until "LoadingPanel" is gone (home is up), then
# quit; its wall time is measured. Prints the medians and each start as a multiple of the one
# without a server, and the registration's own time as the server logged it.
#   bench/startup/home_startup.sh [BUILD_DIR] [RUNS]      (default build/release, 9 runs)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
runs="${2:-9}"
app="$build/bin/sequins"
server="$build/bin/sequins-server"
for program in "$app" "$server"; do
  [[ -x "$program" ]] || { echo "home_startup.sh: $program is missing (scripts/build)" >&2; exit 2; }
done
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --listen 127.0.0.1:0 --db "$work/server.sqlite" 2>"$work/server.log" &
server_pid=$!
for ((i = 0; i < 500; ++i)); do
  port=$(grep -oE 'listening on 127\.0\.0\.1:[0-9]+' "$work/server.log" | grep -oE '[0-9]+$' || true)
  [[ -n "$port" ]] && break
  sleep 0.01
done
[[ -n "${port:-}" ]] || { echo "home_startup.sh: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
url="http://127.0.0.1:$port/"

# The loading screen comes with the main scene (after the consent scene's frame) and goes when
# home is up.
drive='{"cmd":"wait","name":"LoadingPanel","active":true,"timeout":10}
{"cmd":"wait","name":"LoadingPanel","active":false,"timeout":30}
{"cmd":"quit"}'

# A data folder whose consent is given; a "later" one has also been started once with the
# arguments given (against the server: the device is registered).
folder() {
  local data="$work/data-$1-$2"
  "$app" --headless --frames 1 --data-dir "$data" --set server.baseUrl= >/dev/null 2>&1
  sqlite3 "$data/prefs.sqlite" "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('userAgreedGDPR', 'int', 1)"
  if [[ "$1" == later ]]; then
    shift 2
    printf '%s\n' "$drive" | "$app" --headless --script - --data-dir "$data" "$@" >/dev/null 2>&1
  fi
  echo "$data"
}

# One run: its wall time in microseconds and the frame on which home was up.
measure() {
  local data="$1" start end
  shift
  start=$(date +%s%N)
  printf '%s\n' "$drive" | "$app" --headless --script - --data-dir "$data" "$@" >"$work/out" 2>&1
  end=$(date +%s%N)
  grep -q '"ok":false' "$work/out" && { echo "home_startup.sh: home did not come up" >&2; cat "$work/out" >&2; exit 1; }
  echo "$(( (end - start) / 1000 )) $(sed -n 2p "$work/out" | grep -oE '"frame":[0-9]+' | cut -d: -f2)"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/none" && : >"$work/nonelater" && : >"$work/first" && : >"$work/registered"
for ((i = 0; i < runs; ++i)); do
  measure "$(folder fresh none-$i)" --set server.baseUrl= >>"$work/none"
  measure "$(folder later nonelater-$i --set server.baseUrl=)" --set server.baseUrl= >>"$work/nonelater"
  measure "$(folder fresh first-$i)" --server "$url" >>"$work/first"
  measure "$(folder later again-$i --server "$url")" --server "$url" >>"$work/registered"
done

column() { cut -d' ' -f"$1" "$work/$2" | median; }
registration=$(grep -oE 'POST /api/v1/devices/init 200 [0-9.]+ ms' "$work/server.log" | awk '{ print $4 * 1000 }' | median)
awk -v n="$runs" -v a="$(column 1 none)" -v b="$(column 1 first)" -v c="$(column 1 nonelater)" \
    -v d="$(column 1 registered)" -v fa="$(column 2 none)" -v fb="$(column 2 first)" -v fc="$(column 2 nonelater)" \
    -v fd="$(column 2 registered)" -v r="${registration:-0}" 'BEGIN {
  printf "median of %d runs each                  wall time to home   vs no server   frame of home\n", n
  printf "first start, no server configured      %9.1f ms          %6.2fx   %5d\n", a / 1000, 1, fa
  printf "first start, server on loopback        %9.1f ms          %6.2fx   %5d  (%+d)\n", b / 1000, b / a, fb, fb - fa
  printf "later start, no server configured      %9.1f ms          %6.2fx   %5d\n", c / 1000, 1, fc
  printf "later start, server on loopback        %9.1f ms          %6.2fx   %5d  (%+d)\n", d / 1000, d / c, fd, fd - fc
  printf "the registration as the server timed it  %7.2f ms\n", r / 1000
}'
