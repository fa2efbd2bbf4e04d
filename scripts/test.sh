#!/usr/bin/env bash
# Builds everything with JOBS jobs at once (default: every core of the
# computer) and runs the whole test suite headless, one test more at once
# than JOBS: the suites on pseudo-terminals spend most of their time waiting
# on the instrument's pace, and the extra test keeps the cores busy meanwhile.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$((jobs + 1))"
