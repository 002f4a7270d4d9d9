#!/usr/bin/env bash
# Installs what is missing, builds a release build of the editor and of
# tessary-render, and opens the editor in the user's layouts folder, with the
# bundled picture set copied there where a picture is absent. Arguments go to
# the launcher: a FILE to load, and its options.
#
# Usage: ./run.sh [--folder DIR] [FILE]
set -euo pipefail

# Relative paths among the arguments are the caller's: made absolute before
# the cd below.
arguments=()
for argument in "$@"; do
    case $argument in
        -* | /* | '') arguments+=("$argument") ;;
        *) arguments+=("$PWD/$argument") ;;
    esac
done
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARY_TESTS=OFF
cmake --build build-release --target tessary tessary-render -j"$(nproc)"

exec packaging/tessary-launcher --binary "$PWD/build-release/src/tessary" --pictures "$PWD/pictures" \
    "${arguments[@]}"
