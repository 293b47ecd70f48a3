#!/usr/bin/env bash
# Builds the course with the address and undefined-behaviour sanitizers and runs its quick suites there.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan -DBUILD_TESTING=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --preset asan -LE slow -j "$(nproc)"
