#!/usr/bin/env bash
# The desktop window's download beside the command line's, on the generated heavy site (some 360
# files) served on 127.0.0.1 with LATENCY ms added to every answer (default 100): the window's
# run from the click on its download button to the run's end (window_run_bench, Qt's offscreen
# platform), the command line's whole process. RUNS of each (default 3), interleaved; the
# medians and their ratio (goal: the window within 1.2x the command line).
set -euo pipefail
build=${1:?usage: compare_window_run.sh RELEASE-BUILD-FOLDER}
runs=${RUNS:-3}
latency=${LATENCY:-100}
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$work"' EXIT
"$build/bench/make_heavy_site" "$work/site"
"$build/bench/site_server" "$work/site" "$latency" "$work/port" > /dev/null &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.05; done
url="http://127.0.0.1:$(cat "$work/port")/index.html"
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu

median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

window_times=() cli_times=()
for _ in $(seq "$runs"); do
  rm -rf "$work/out" "$work/config" && mkdir -p "$work/out" "$work/config"
  read -r seconds label < <("$build/bench/window_run_bench" "$url" "$work/out/" "$work/config" \
    2> /dev/null)
  window_times+=("$seconds")
  window_files=$(find "$work/out" -type f | wc -l)
  rm -rf "$work/out" && mkdir -p "$work/out"
  start=$(date +%s%N)
  "$build/src/cli/pellucor-cli" download "$url" "$work/out" > /dev/null 2>&1
  end=$(date +%s%N)
  cli_times+=("$(echo "($end - $start) / 1000000000" | bc -l)")
  cli_files=$(find "$work/out" -type f | wc -l)
done
echo "heavy site at $latency ms per answer, $runs runs each:"
printf '  window        median %6.2f s  %4d files  (%s)\n' "$(median "${window_times[@]}")" \
  "$window_files" "$label"
printf '  command line  median %6.2f s  %4d files\n' "$(median "${cli_times[@]}")" "$cli_files"
printf '  window / command line: %.2f (goal: at most 1.2)\n' \
  "$(echo "$(median "${window_times[@]}") / $(median "${cli_times[@]}")" | bc -l)"
