#!/usr/bin/env bash
# Builds the course with the address and undefined-behaviour sanitizers and runs its quick suites there, or
# the suites that the arguments name (e.g. -L abuse).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan -DBUILD_TESTING=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The suites that time the real window judge it to a frame; under the sanitizers they would judge the
# sanitizers.
if [ $# -eq 0 ]; then set -- -LE "slow|real-time"; fi
ctest --preset asan -j "$(nproc)" "$@"
