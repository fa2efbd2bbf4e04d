#!/usr/bin/env bash
# Renders the tool's icon drawing into the PNG sizes that are shipped beside
# it. Needs rsvg-convert (Debian: librsvg2-bin); the PNGs are kept in the
# tree, so building needs neither.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" zyb-configurator.svg \
        --output "zyb-configurator-$size.png"
done
