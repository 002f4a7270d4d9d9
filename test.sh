#!/usr/bin/env bash
# Installs what the build and the tests need, builds, and runs every test with
# ctest, then replays and runs the layout reader's fuzzer for a bounded time.
# Exits 0 only when everything passed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure --timeout 600

fuzz/run-fuzz.sh build-fuzz
