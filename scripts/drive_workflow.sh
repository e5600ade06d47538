#!/usr/bin/env bash
# Run inside an X server by workflow_screenshots.sh: drives the program with the keyboard.
#   drive_workflow.sh PROGRAM WORK_FOLDER SHOTS_FOLDER
set -euo pipefail
program_path="$1" work="$2" shots="$3"
cd "$work"
"$program_path" &
program=$!

# Waits for a visible window whose title matches and prints its id. A search fails now and then
# when a short-lived window (the "Please Wait" notice) goes away under it: it is tried again.
window() {
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1) || true
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "no window '$1'" >&2; return 1; }
  sleep 0.7
  echo "$id"
}
shoot() { import -window root "$shots/$1.png"; }
# Sends keys to the window that has the keyboard. Without a window manager a window gets the
# keyboard back after a dialog only from a click (on a label, away from the menu bar).
keys() {
  xdotool mousemove --window "$1" 10 100 click 1
  sleep 0.5
  shift
  xdotool key "$@"
}

main=$(window '^Kormidex 2.0$')
shoot 01-main-window
keys "$main" alt+f o                      # File > Open File for Input...
form=$(window 'Kormidex: Select Input File')
xdotool type --delay 20 "$work/list.txt"
xdotool key Return
layout=$(window 'Specify Type of ASCII File')
xdotool key alt+v                      # Variable Number of Lines
sleep 0.3
shoot 02-file-type-dialog
xdotool key Return                      # Close
main=$(window '^Kormidex 2.0$')
keys "$main" alt+b                         # Begin Processing
review=$(window 'Kormidex: Duplicate Found')
shoot 03-review-dialog
xdotool key alt+f                      # Keep First
sleep 1
review=$(window 'Kormidex: Duplicate Found')
xdotool key alt+s                      # Keep Second
summary=$(window 'Kormidex: Search Completed')
shoot 04-summary
xdotool key alt+n                      # do not view the log now
sleep 1
shoot 05-after-run
main=$(window '^Kormidex 2.0$')
keys "$main" alt+x                         # Exit
for _ in $(seq 50); do
  kill -0 "$program" 2>/dev/null || exit 0
  sleep 0.2
done
echo "the program did not exit" >&2
xdotool search --onlyvisible --name '' getwindowname %@ >&2 || true
kill "$program"
exit 1
