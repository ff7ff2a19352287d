#!/usr/bin/env bash
# The web build compiles Debian's own sources of the libraries the game links:
# apt needs a deb-src entry for the archive it already uses. Adds one (as root)
# when there is none; otherwise says what to run.
set -euo pipefail
if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then exit 0; fi
if [ "$(id -u)" != 0 ]; then
  echo "The web build needs Debian's source packages: add a deb-src entry for your archive (as root: make web)." >&2
  exit 1
fi
out=/etc/apt/sources.list.d/shopfront-src.sources
: > "$out"
for f in /etc/apt/sources.list.d/*.sources; do
  if [ -f "$f" ] && [ "$f" != "$out" ]; then sed 's/^Types: deb$/Types: deb-src/' "$f" >> "$out"; echo >> "$out"; fi
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/shopfront-src.list || true
fi
[ -s "$out" ] || rm -f "$out"
echo "Added deb-src entries for the web build's sources." >&2
apt-get update -qq
