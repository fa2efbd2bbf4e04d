#!/usr/bin/env bash
# Regenerates docs/screenshots/tab-*.png: every page of the window after a read
# of the simulated, fully fitted instrument. Headless (offscreen) unless
# QT_QPA_PLATFORM says otherwise, e.g. xcb under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}" --target zyb-screenshots
# The screenshots show the form's own texts, whatever the computer's language.
LC_ALL= LC_MESSAGES= LANG=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
    build/sim/zyb-screenshots docs/screenshots
