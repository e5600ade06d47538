#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks that the install holds what it must, and starts
# the installed programs from there: the desktop program as its menu entry starts it (it makes
# and fills its working folder on the first start, keeps the user's files there on a later one,
# and moves into it), and the batch front end on the installed example list.
#   tests/install/install_test.sh BUILD_DIR WITH_DESKTOP   (WITH_DESKTOP: 1 when kormidex is built)
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR WITH_DESKTOP}
with_desktop=${2:?usage: install_test.sh BUILD_DIR WITH_DESKTOP}

work="$(mktemp -d /tmp/kormidex-install-test-XXXXXX)"
desktop_pid=""
cleanup() {
  if [ -n "$desktop_pid" ]; then kill "$desktop_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" ||
  { cat "$work/install.log"; exit 1; }
share="$prefix/share/kormidex"

expected=(bin/kormidex-batch share/kormidex/mailing-list.txt share/kormidex/KORMIDEX.EXW share/kormidex/LICENSE
          share/kormidex/manual/kormidex.html share/kormidex/manual/about.html)
if [ "$with_desktop" = 1 ]; then
  expected+=(bin/kormidex share/applications/kormidex.desktop
             share/icons/hicolor/32x32/apps/kormidex.png share/icons/hicolor/128x128/apps/kormidex.png)
fi
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
[ "$status" -eq 0 ] || exit 1

if [ "$with_desktop" = 1 ]; then
  entry="$prefix/share/applications/kormidex.desktop"
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate finds fault with kormidex.desktop"
  else
    echo "desktop-file-validate is not installed: the desktop entry's syntax is not checked"
  fi
  # The entry must start a program the install holds and name the icon it installs.
  program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
  [ -x "$prefix/bin/$program" ] || fail "Exec= names '$program', which is not in bin/"
  icon="$(sed -n 's/^Icon=//p' "$entry")"
  for size in 32 128; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    # A PNG's width and height are the 4-byte numbers at bytes 16 and 20.
    if [ ! -f "$png" ] || [ "$(od -An -tx1 -j1 -N3 "$png" | tr -d ' ')" != 504e47 ] ||
      [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ')" != " 0 0 0 $size 0 0 0 $size" ]; then
      fail "Icon=$icon has no $size x $size PNG icon"
    fi
  done

  folder="$(cd "$work" && pwd -P)/data/kormidex"  # as /proc shows a current directory
  mkdir "$work/home" "$work/elsewhere"
  # start_desktop SECONDS: starts the installed kormidex as the menu entry does, from another
  # folder, waits until it is in its working folder and then SECONDS more, and ends it. It has
  # no way to end without the user, so ending before that is a failure.
  start_desktop() {
    local seconds=$1 tenths=0 cwd="" ended=0
    (cd "$work/elsewhere" && exec env HOME="$work/home" XDG_DATA_HOME="$work/data" \
      QT_QPA_PLATFORM=offscreen "$prefix/bin/kormidex" --working-folder) \
      >> "$work/kormidex.out" 2>&1 &
    desktop_pid=$!
    while [ "$cwd" != "$folder" ] && [ "$tenths" -lt 100 ]; do
      sleep 0.1
      tenths=$((tenths + 1))
      kill -0 "$desktop_pid" 2> /dev/null || break
      cwd="$(readlink "/proc/$desktop_pid/cwd" || true)"
    done
    [ "$cwd" = "$folder" ] && sleep "$seconds"
    # Still running, it ends by the signal (128 + 15); any other status is its own.
    kill "$desktop_pid" 2> /dev/null || true
    wait "$desktop_pid" || ended=$?
    desktop_pid=""
    if [ "$ended" -ne 143 ]; then
      fail "kormidex ended by itself (status $ended)"
      cat "$work/kormidex.out" >&2
    fi
    [ "$cwd" = "$folder" ] || fail "kormidex --working-folder did not move into $folder (it was in '$cwd')"
  }

  # The first start makes the folder and copies the example list and the exclusion words.
  start_desktop 5
  for name in mailing-list.txt KORMIDEX.EXW; do
    cmp -s "$share/$name" "$folder/$name" || fail "the first start did not copy $name into $folder"
  done
  # A later start copies only what is missing and leaves the user's own words alone.
  mkdir -p "$folder"
  echo MYWORD > "$folder/KORMIDEX.EXW"
  rm "$folder/mailing-list.txt"
  start_desktop 0
  [ "$(cat "$folder/KORMIDEX.EXW")" = MYWORD ] || fail "a later start replaced the user's KORMIDEX.EXW"
  cmp -s "$share/mailing-list.txt" "$folder/mailing-list.txt" ||
    fail "a later start did not copy the missing mailing-list.txt again"
fi

# The batch front end, in a folder of its own with the shipped exclusion words.
mkdir "$work/batch"
cp "$share/KORMIDEX.EXW" "$work/batch/"
batch_status=0
(cd "$work/batch" && "$prefix/bin/kormidex-batch" --quiet --output kept.txt --dups removed.txt \
  --log removals.log "$share/mailing-list.txt") > "$work/batch.out" 2>&1 || batch_status=$?
if [ "$batch_status" -ne 0 ] || [ ! -s "$work/batch/kept.txt" ]; then
  fail "the installed kormidex-batch ended with status $batch_status on the example list"
  cat "$work/batch.out" >&2
fi

[ "$status" -eq 0 ] && echo "install test: every check passed"
exit "$status"
