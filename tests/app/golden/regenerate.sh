#!/usr/bin/env bash
# Remakes expected/ from the runs of cases.txt with the kormidex-batch given:
#
#   tests/app/golden/regenerate.sh BATCH_BINARY
#
# Each case runs in a fresh folder holding its input and KORMIDEX.EXW (the case's words file, or
# an empty one: without the file the program reports that it cannot open it). What the run
# wrote goes to expected/<case>/: out.txt, dup.txt and log.txt as written (a file the run did
# not write is left out), stdout.txt, stderr.txt and status.txt. The run folder's name differs
# from run to run, so where it appears (the log's first line, standard output) it is stored as
# <folder>; golden_files_test.cpp does the same to what it compares.
set -euo pipefail
set -f  # the case arguments are split on blanks, never expanded

if [[ $# -ne 1 || ! -x $1 ]]; then
  echo "usage: $0 BATCH_BINARY" >&2
  exit 2
fi
batch=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd -P)
expected=$here/expected

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Writes the run folder as <folder> in the file: in its first line only, or everywhere with
# "all". Literal text, not a pattern; the program's text files hold no NUL bytes.
hide_folder() {
  local file=$1 folder=$2 where=$3 text rest=
  text=$(cat "$file"; printf x)
  text=${text%x}
  if [[ $where == first && $text == *$'\n'* ]]; then
    rest=${text#*$'\n'}
    text=${text%%$'\n'*}$'\n'
  fi
  printf '%s' "${text//"$folder"/<folder>}$rest" >"$file"
}

# The size of a file the run wrote, or - for one it did not.
size_of() { if [[ -e $1 ]]; then wc -c <"$1" | tr -d ' '; else echo -; fi; }

rm -rf "$expected"
mkdir -p "$expected"
while read -r name input words args; do
  [[ -z $name || $name == \#* ]] && continue
  run=$scratch/$name
  mkdir -p "$run/work"
  work=$(cd "$run/work" && pwd -P)
  cp "$here/inputs/$input" "$work/$input"
  if [[ $words == - ]]; then
    : >"$work/KORMIDEX.EXW"
  else
    cp "$here/$words" "$work/KORMIDEX.EXW"
  fi
  status=0
  # shellcheck disable=SC2086  # args holds several words on purpose
  (cd "$work" && "$batch" --classic $args --quiet --output out.txt --dups dup.txt --log log.txt "$input" </dev/null \
     >"$run/stdout" 2>"$run/stderr") || status=$?

  case_dir=$expected/$name
  mkdir -p "$case_dir"
  for file in out.txt dup.txt log.txt; do
    if [[ -e $work/$file ]]; then cp "$work/$file" "$case_dir/$file"; fi
  done
  if [[ -e $case_dir/log.txt ]]; then hide_folder "$case_dir/log.txt" "$work" first; fi
  cp "$run/stdout" "$case_dir/stdout.txt"
  hide_folder "$case_dir/stdout.txt" "$work" all
  cp "$run/stderr" "$case_dir/stderr.txt"
  echo "$status" >"$case_dir/status.txt"
  printf '%-34s status %s  out %6s  dup %6s  log %6s\n' "$name" "$status" \
    "$(size_of "$work/out.txt")" "$(size_of "$work/dup.txt")" "$(size_of "$work/log.txt")"
done <"$here/cases.txt"
