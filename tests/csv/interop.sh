#!/usr/bin/env bash
# Runs interop.py in a fresh folder with the system's python3 (only its standard library).
#   tests/csv/interop.sh KORMIDEX_BATCH
set -euo pipefail
python=""
for candidate in /usr/bin/python3 python3; do
  if command -v "$candidate" > /dev/null; then
    python="$candidate"
    break
  fi
done
if [ -z "$python" ]; then
  echo "skipped: python3 is not installed"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$python" "$(dirname "$0")/interop.py" "$1" "$work"
