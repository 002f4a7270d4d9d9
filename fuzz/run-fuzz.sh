#!/bin/sh
# Builds the layout fuzzer with clang in <build-dir>, replays the seed corpus,
# then fuzzes for FUZZ_SECONDS (default 60) into a scratch corpus in a
# temporary directory. Any crash, leak or undefined behaviour exits non-zero
# and leaves the scratch directory with the reproducer in place.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 <build-dir>" >&2
    exit 2
fi
build=$1
seconds=${FUZZ_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")

cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSARY_FUZZ=ON -DTESSARY_TESTS=OFF
cmake --build "$build" --target layout_fuzzer -j2
fuzzer=$build/fuzz/layout_fuzzer

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -f "$here/lsan.supp" ]; then
    export LSAN_OPTIONS=suppressions=$here/lsan.supp
fi

echo "== replaying the seed corpus"
"$fuzzer" "$here"/corpus/*

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessary-fuzz.XXXXXX")
log=$scratch/fuzz.log
echo "== fuzzing for $seconds s into $scratch"
# New inputs go to the first directory only; the seed corpus stays untouched.
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=2048 -detect_leaks=1 \
    -print_final_stats=1 -artifact_prefix="$scratch/" \
    "$scratch" "$here/corpus" >"$log" 2>&1 || status=$?
tail -n 40 "$log"

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "== executions: ${executions:-unknown}"
if [ "$status" -ne 0 ]; then
    echo "== fuzzer failed (exit $status); log and reproducer kept in $scratch" >&2
    exit "$status"
fi
rm -rf "$scratch"
echo "== no findings"
