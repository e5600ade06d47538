#!/usr/bin/env bash
# Drives the real program under a virtual X server through a whole job with the keyboard:
# open a text list, choose its layout, run with manual review (three decisions), read the
# summary; then the threshold dialog's Escape and Enter, the help window (a link, Back,
# Escape), View Log without a viewer installed and Preview Matches over another list; exit.
# Saves a picture at each step and checks the result files and the threshold kept in the
# options file.
#   scripts/workflow_screenshots.sh [OUTPUT_FOLDER]   (default: build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" xvfb xauth xdotool x11-apps imagemagick
shots="$(realpath -m "${1:-$root/build/screenshots}")"
mkdir -p "$shots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/KORMIDEX.EXW"
# The classic rules in blocks, which the pairs below and the threshold checked at the end
# (50 % and two steps of 1 %) are made for: under the default rules six addresses share too
# many common words to be compared.
printf '%s\n' words=ascii spelling-slips=off common-words=0 numbers-agree=off whole-list=off \
  > "$work/KORMIDEX.INI"
# Three pairs: one whose shared words are longer than the review dialog's field, one of
# different words, and one alike word for word (a 100% match).
printf '%s\n' "Mary Ann Smith" "Apartment 4B" "12 Oak Street" "Springfield IL 62701" "" \
  "Peter Brown" "4 Elm Road" "Dayton OH 45402" "" \
  "Mary Ann Smith" "Apartment 4B" "12 Oak St." "Springfield IL 62701" "" \
  "John Miller" "77 Lake Avenue" "Madison WI 53703" "" \
  "P. Brown" "4 Elm Rd" "Dayton OH 45402" "" \
  "John Miller" "77 Lake Avenue" "Madison WI 53703" > "$work/list.txt"
# A list of 1500 with near duplicates at many percentages, for Preview Matches (of ASCII
# words, which the classic rules read without a warning).
"$root/build/bench/gen_list" --count 1500 --seed 7 --dup-rate 0.3 --vocabulary uniform \
  "$work/preview.txt" > /dev/null

timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$root/scripts/drive_workflow.sh" "$root/build/src/app/kormidex" "$work" "$shots"

# The three pairs were decided: one address of each went to the dup file.
test "$(grep -c Smith "$work/KORMIDEX.OUT")" -eq 1
test "$(grep -c Brown "$work/KORMIDEX.DUP")" -eq 1
test "$(grep -c Miller "$work/KORMIDEX.OUT")" -eq 1
test "$(grep -c Miller "$work/KORMIDEX.DUP")" -eq 1
test "$(grep -c 'Removed (#' "$work/KORMIDEX.LOG")" -eq 3
# The threshold is the options file's first number: Escape and Enter each kept their +1%.
test "$(od -An -tu1 -N1 "$work/KORMIDEX.CFG" | tr -d ' ')" -eq 52
echo "Screenshots in $shots:"
ls "$shots"
