#!/usr/bin/env bash
# Builds the program and starts it in its working folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

# The program reads its exclusion words (KORMIDEX.EXW) and options (KORMIDEX.CFG) from the
# folder it starts in, so it starts in a folder of its own, the one the installed program's
# menu entry uses (kormidex --working-folder): made on first use with a copy of the example list
# and of the default exclusion words, from this source tree. A file already there is the
# user's and is never replaced.
data_home="${XDG_DATA_HOME:-}"
case "$data_home" in
  /*) ;;
  *) data_home="$HOME/.local/share" ;;
esac
folder="$data_home/kormidex"
mkdir -p "$folder"
for file in "$root/examples/mailing-list.txt" "$root/data/KORMIDEX.EXW"; do
  target="$folder/$(basename "$file")"
  if [ ! -e "$target" ] && [ ! -L "$target" ]; then cp "$file" "$target"; fi
done
cd "$folder"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No display: the batch front end on the example list, its results beside it in the working
  # folder (those of an earlier run of this script are replaced).
  echo "There is no display (DISPLAY is not set): running the batch front end on the example list in $folder."
  status=0
  "$root/build/src/app/kormidex-batch" --replace --output "$folder/kept.txt" \
    --dups "$folder/removed.txt" --log "$folder/removals.log" "$folder/mailing-list.txt" ||
    status=$?
  echo "Results in $folder:"
  echo "  kept.txt      the list without the duplicates"
  echo "  removed.txt   the addresses removed"
  echo "  removals.log  each removal with the address kept, the match and the matching words"
  echo "For the window, start it on a desktop or under Xvfb: cd $folder && xvfb-run -a $root/build/src/app/kormidex"
  exit "$status"
fi
echo "Starting Kormidex in its working folder $folder"
exec "$root/build/src/app/kormidex" "$@"
