#!/usr/bin/env bash
# Runs cross_readers.py with a python3 that has dbfread: the one on the PATH may be another
# installation than the system's, where the Debian package python3-dbfread puts it.
#   tests/dbf/cross_readers.sh DB_FILE_TOOL FIXTURE_FOLDER
set -euo pipefail
script="$(dirname "$0")/cross_readers.py"
chosen=""
for candidate in python3 /usr/bin/python3; do
  command -v "$candidate" > /dev/null || continue
  [ -n "$chosen" ] || chosen="$candidate"
  if "$candidate" -c 'import dbfread' 2> /dev/null; then
    chosen="$candidate"
    break
  fi
done
if [ -z "$chosen" ]; then
  echo "skipped: python3 is not installed"
  exit 77
fi
exec "$chosen" "$script" "$@"
