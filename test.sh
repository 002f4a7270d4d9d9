#!/usr/bin/env bash
# Builds Tessary and runs its tests. Exits 0 only when everything passed.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<'EOF'
Usage: ./test.sh [--full | --help]

  (no option)  installs what is missing, builds the release build in build/
               and runs every test of the program in it: unit, window, render,
               end-to-end on Xvfb, the fault table, the layer check and the
               packaging checks that need no second build. A few minutes.
  --full       the gate that CI runs: all of the above, the long soak, then
               the sanitizer build in build-asan/ and every test in it, the
               Debian package built and checked, and the layout reader's fuzz
               corpus replayed and fuzzed for FUZZ_SECONDS (default 60).
  --help       shows this text.
EOF
}

full=false
case $# in
    0) ;;
    1) case $1 in
           --full) full=true ;;
           --help | -h) usage; exit 0 ;;
           *) echo "./test.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
       esac ;;
    *) echo "./test.sh: one option at the most" >&2; usage >&2; exit 2 ;;
esac

jobs=$(nproc)
# Most of the slowest tests wait (for a stalled drive, the recovery interval,
# the X server) rather than compute, so twice as many run as there are cores.
test_jobs=$((2 * jobs))
scripts/install-deps.sh test

# The release build of the tests is made by clang, whose front end reads the
# Qt headers faster than g++'s, in unity batches, which read them once for
# many files; the gate builds and tests everything again with g++ below (the
# sanitizer build, and the Debian package). The benchmark is built in the
# gate only, so that it always compiles; the quick run needs none of it.
bench=OFF
if $full; then
    bench=ON
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DTESSARY_BENCH="$bench"
cmake --build build -j"$jobs"

if ! $full; then
    # Tests labelled "full" need a second build or a long run: the gate's.
    ctest --test-dir build --output-on-failure --timeout 600 -j"$test_jobs" -LE full
    exit 0
fi

ctest --test-dir build --output-on-failure --timeout 900 -j"$test_jobs"

# The same program and tests again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, built by g++ like the Qt it runs on. ctest hands
# every test the sanitizers' options (tests/sanitizer-env.cmake), so that any
# report fails the test it came from.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARY_SANITIZE=ON -DTESSARY_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=g++
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure --timeout 900 -j"$jobs"

fuzz/run-fuzz.sh build-fuzz
