#!/usr/bin/env bash
# Renders the window icon's PNG sizes (ui/icons/png/) from the SVG drawings: 16 and 24 px from the
# hand-made small ones, the rest from the large one. Run it after changing a drawing; the PNGs are
# kept in the repository so that building needs no SVG renderer (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../ui/icons"
mkdir -p png
for size in 16 24; do
  rsvg-convert -w "$size" -h "$size" "tarvelo-$size.svg" -o "png/tarvelo-$size.png"
done
for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" tarvelo.svg -o "png/tarvelo-$size.png"
done
