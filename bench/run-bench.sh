#!/usr/bin/env bash
# Builds the editor and its benchmark, starts a private Xvfb for the start-up
# figures, runs every benchmark and prints the table of medians beside their
# floors. Usage: bench/run-bench.sh [build-dir] [benchmark options...]
# The build directory defaults to build-bench (configured as Release when new).
# Exits 0 only when every target is met.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true

"$root/scripts/install-deps.sh" test

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$(nproc)" --target tessary_bench

display_file=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" 2>/dev/null &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts clients.
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[[ -s $display_file ]] || { echo "Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$(head -n 1 "$display_file")" "$build/bench/tessary_bench" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
