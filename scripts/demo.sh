#!/usr/bin/env bash
# Builds the tool and opens its window with a simulated ZYBv2 attached. The
# build runs JOBS jobs at once (default: every core of the computer).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}" --target zyb-configurator-demo
exec build/sim/zyb-configurator-demo
