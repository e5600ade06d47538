#!/usr/bin/env bash
# Run inside an X server by workflow_screenshots.sh: drives the program with the keyboard.
#   drive_workflow.sh PROGRAM WORK_FOLDER SHOTS_FOLDER
set -euo pipefail
program_path="$1" work="$2" shots="$3"
cd "$work"
# The program runs with a PATH that holds no viewer, so that View Log always meets a system
# without xdg-open and shows what to install.
mkdir -p "$work/no-viewer"
PATH="$work/no-viewer" "$program_path" &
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
# Waits until no visible window's title matches.
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "the window '$1' is still there" >&2
  return 1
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
# Moved aside, so that the picture shows the main window's phase words and name fields too.
xdotool windowmove "$review" 548 190
sleep 0.5
shoot 03-review-dialog
xdotool key alt+f                      # Keep First
sleep 1
review=$(window 'Kormidex: Duplicate Found')
xdotool key Return                      # the default button: Keep First
sleep 1
review=$(window 'Kormidex: Duplicate Found')
shoot 04-review-full-match
xdotool key alt+s                      # Keep Second
summary=$(window 'Kormidex: Search Completed')
shoot 05-summary
xdotool key alt+n                      # do not view the log now
sleep 1
shoot 06-after-run

# The threshold dialog starts on Close: Escape after +1% closes it as Close does, and so does
# Enter on Close (the options file written at exit holds 52).
main=$(window '^Kormidex 2.0$')
keys "$main" alt+o m                       # Options > Modify Threshold...
threshold=$(window 'Kormidex: Modify Threshold')
shoot 07-threshold-dialog
xdotool key shift+Tab space Escape     # +1%, then Escape: Close
gone 'Kormidex: Modify Threshold'
main=$(window '^Kormidex 2.0$')
keys "$main" alt+o m
threshold=$(window 'Kormidex: Modify Threshold')
xdotool key shift+Tab space Tab Return  # +1%, back to Close, confirm
gone 'Kormidex: Modify Threshold'

# Help opens centred on the main window with Back and Close; a link, Back (Alt+Left), Escape.
main=$(window '^Kormidex 2.0$')
keys "$main" F1
help=$(window 'Kormidex 2.0 Help')
shoot 08-help-window
xdotool key Tab Tab Return             # the contents' second link
sleep 0.5
shoot 09-help-after-link
xdotool key alt+Left                   # back to the top
sleep 0.5
shoot 10-help-back
xdotool key Escape
gone 'Kormidex 2.0 Help'

# View Log proposes xdg-open, which is not there: the message names it and what to install.
main=$(window '^Kormidex 2.0$')
keys "$main" alt+f v                       # File > View Log File...
viewer=$(window '^View Log$')
shoot 11-view-log-dialog
xdotool key Return                      # Accept
message=$(window 'Kormidex:  Error')
shoot 12-view-log-message
xdotool key Return                      # OK
gone 'Kormidex:  Error'
viewer=$(window '^View Log$')
keys "$viewer" Escape                      # Cancel
gone '^View Log$'

# Preview Matches over a larger list: its search, then the chart with its line moved to 88 %
# (-5% down to the lowest, 30 %, then +5% eleven times, to 85 %; then the slider, to the top
# with End, ten down with Page Down and two back with the left arrow) and the examples there.
# Escape closes it and leaves the threshold as it was.
main=$(window '^Kormidex 2.0$')
keys "$main" alt+f o                      # File > Open File for Input...
form=$(window 'Kormidex: Select Input File')
xdotool type --delay 20 "$work/preview.txt"
xdotool key Return
layout=$(window 'Specify Type of ASCII File')
xdotool key alt+v Return               # Variable Number of Lines, Close
main=$(window '^Kormidex 2.0$')
keys "$main" alt+o p                       # Options > Preview Matches...
preview=$(window 'Kormidex: Preview Matches')
# From Close back over Use This Threshold, +5%, +1% and -1% (Previous and Next are greyed
# where the line starts) to -5%.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
for _ in $(seq 15); do xdotool key space; done
xdotool key Tab Tab Tab                # +5%
for _ in $(seq 11); do xdotool key space; done
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab  # back over +1%, -1% and -5% to the slider
xdotool key End Page_Down Left Left
sleep 0.5
shoot 13-preview-matches
xdotool key Escape
gone 'Kormidex: Preview Matches'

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
