#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the Kormidex window on (DISPLAY is not set)."
  echo "Start it on a desktop, or under Xvfb: xvfb-run -a $root/build/src/app/kormidex"
  exit 1
fi
exec "$root/build/src/app/kormidex" "$@"
