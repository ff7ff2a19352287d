#!/usr/bin/env bash
# The browser test: puppeteer-core at the version the lock file pins (no
# browser of its own is downloaded), driving Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then echo "Browser test skipped: no Chromium (apt-get install chromium)."; exit 0; fi
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null
node --test play.test.mjs
