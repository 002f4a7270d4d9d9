#!/bin/sh
# Builds the layout file and layout text fuzzers with clang in <build-dir>,
# replays each one's seed corpus, then fuzzes each for half of FUZZ_SECONDS
# (default 60) into a scratch corpus in a temporary directory of its own. Any
# crash, leak, undefined behaviour or broken check exits non-zero and leaves
# that fuzzer's scratch directory with the reproducer in place.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 <build-dir>" >&2
    exit 2
fi
build=$1
seconds=${FUZZ_SECONDS:-60}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")

# Both fuzzers get at least a second: a limit of 0 would mean no limit.
layout_seconds=$((seconds / 2))
[ "$layout_seconds" -gt 0 ] || layout_seconds=1
text_seconds=$((seconds - layout_seconds))
[ "$text_seconds" -gt 0 ] || text_seconds=1

cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSARY_FUZZ=ON -DTESSARY_TESTS=OFF
cmake --build "$build" --target layout_fuzzer text_fuzzer -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -f "$here/lsan.supp" ]; then
    export LSAN_OPTIONS=suppressions=$here/lsan.supp
fi

# fuzz <name> <seed corpus> <seconds> [fuzzer options...]
# Replays the seed corpus, then fuzzes; returns the fuzzer's exit status.
fuzz() {
    name=$1
    corpus=$2
    time=$3
    shift 3
    fuzzer=$build/fuzz/$name

    echo "== $name: replaying the seed corpus"
    "$fuzzer" "$corpus"/* || return $?

    scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessary-$name.XXXXXX") || return 1
    log=$scratch/fuzz.log
    echo "== $name: fuzzing for $time s into $scratch"
    # New inputs go to the first directory only; the seed corpus stays untouched.
    run_status=0
    "$fuzzer" -max_total_time="$time" -timeout=10 -max_len=2048 -detect_leaks=1 \
        -print_final_stats=1 -artifact_prefix="$scratch/" "$@" \
        "$scratch" "$corpus" >"$log" 2>&1 || run_status=$?
    tail -n 40 "$log"

    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "== $name: executions: ${executions:-unknown}"
    if [ "$run_status" -ne 0 ]; then
        echo "== $name: fuzzer failed (exit $run_status); log and reproducer kept in $scratch" >&2
        return "$run_status"
    fi
    rm -rf "$scratch"
    echo "== $name: no findings"
}

# The second fuzzer runs even when the first finds something.
status=0
fuzz layout_fuzzer "$here/corpus" "$layout_seconds" || status=$?
text_status=0
fuzz text_fuzzer "$here/text-corpus" "$text_seconds" -dict="$here/text.dict" || text_status=$?
[ "$status" -ne 0 ] || status=$text_status
exit "$status"
