#!/usr/bin/env bash
# The browser build: the libraries once into a cache (web/deps.sh), then the
# game into build-web/bin, the folder to serve (index.html, shopfront.js,
# shopfront.wasm, shopfront.data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash web/apt-sources.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emscripten's tools look for their modules there
prefix=$(web/deps.sh)
log=$(mktemp)
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOPFRONT_WEB_PREFIX="$prefix" >"$log" 2>&1 \
  || { cat "$log" >&2; rm -f "$log"; exit 1; }
rm -f "$log"
cmake --build build-web -j "${JOBS:-$(nproc)}" --target shopfront
cd build-web/bin
echo "The browser build is in build-web/bin: $(du -ch shopfront.* index.html | tail -1 | cut -f1)," \
  "$(cat shopfront.* index.html | gzip -6 | wc -c | awk '{printf "%.1f MB", $1 / 1e6}') compressed."
