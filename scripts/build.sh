#!/usr/bin/env bash
# Configures and builds everything into build/ (after checking the system packages).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$@"
# KORMIDEX_WERROR=1 (continuous integration sets it) makes every compiler warning an error.
# Without it the compiler flags are left as they were, except that a -Werror an earlier
# KORMIDEX_WERROR=1 build left in build/ is taken out again.
flags=()
if [ "${KORMIDEX_WERROR:-0}" = 1 ]; then
  flags=(-DCMAKE_CXX_FLAGS=-Werror)
elif grep -qx 'CMAKE_CXX_FLAGS:STRING=-Werror' "$root/build/CMakeCache.txt" 2>/dev/null; then
  flags=(-DCMAKE_CXX_FLAGS=)
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" \
  > "$root/build.log" 2>&1 ||
  { cat "$root/build.log"; exit 1; }
cmake --build "$root/build" -j "$(nproc)"
