#!/usr/bin/env bash
# Builds the tool and opens its window with a simulated ZYBv2 attached.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target zyb-configurator-demo
exec build/sim/zyb-configurator-demo
