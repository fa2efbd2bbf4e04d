#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan and runs it headless; any sanitizer report fails its test.
# Unoptimised: the instrumented form code builds six times faster that way.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
# With clang's sanitizers the suite builds in half the time GCC's take.
./scripts/install-clang.sh
# Line tables only (-g1): a report still names the function, file and line of
# every frame, and the fifty-odd test programs compile and link in less time.
cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DZYB_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DZYB_PRECOMPILE_HEADERS=ON
# What the suite runs: the test programs and the zyb-provision programs the
# provisioning's tests start, all in one target (zyb_tests, tests/CMakeLists.txt)
# so that they build in parallel. The benchmarks and the demo never run here,
# and the install rules are checked on the plain build by scripts/test.sh.
cmake --build build-asan -j"$jobs" --target zyb_tests
cd build-asan
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Not here: the install rules (checked on the plain build), the cases run again
# in Kolkata (the same code as in UTC, the zone aside; label zone) and the
# lab's playbook (Ansible's own Python; the program's runs are
# tst_provision's): the plain suite runs them.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -E '^install$' -LE '^(zone|ansible)$'
