#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test with
# ctest, in a release build and in a sanitizer build, then replays and runs
# the layout reader's fuzzer for a bounded time.
# Exits 0 only when everything passed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure --timeout 600

# The same program and tests again with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, built by g++ like the Qt it runs on. ctest hands
# every test the sanitizers' options (tests/sanitizer-env.cmake), so that any
# report fails the test it came from.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARY_SANITIZE=ON -DTESSARY_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=g++
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure --timeout 600

fuzz/run-fuzz.sh build-fuzz
