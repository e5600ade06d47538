#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No display: the batch front end on the example list, in a fresh folder that holds the
  # results and an empty exclusion word list (the program reads it from the current directory).
  results="$(mktemp -d /tmp/kormidex-example-XXXXXX)"
  : > "$results/KORMIDEX.EXW"
  echo "There is no display (DISPLAY is not set): running the batch front end on examples/mailing-list.txt."
  status=0
  (cd "$results" && "$root/build/src/app/kormidex-batch" --output "$results/kept.txt" \
    --dups "$results/removed.txt" --log "$results/removals.log" "$root/examples/mailing-list.txt") ||
    status=$?
  echo "Results in $results:"
  echo "  kept.txt      the list without the duplicates"
  echo "  removed.txt   the addresses removed"
  echo "  removals.log  each removal with the address kept, the match and the matching words"
  echo "For the window, start it on a desktop or under Xvfb: xvfb-run -a $root/build/src/app/kormidex"
  exit "$status"
fi
exec "$root/build/src/app/kormidex" "$@"
