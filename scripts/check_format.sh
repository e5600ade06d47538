#!/usr/bin/env bash
# Checks that the C++ files changed by the latest work follow .clang-format.
#   scripts/check_format.sh [BASE]
# The files checked are the *.h and *.cpp files under src/, tests/ and bench/ that
#   - changed in the commits after BASE (a commit; by default HEAD~1, the last commit's parent,
#     so that a fresh clone checks its last commit; a first commit has none, and so no such files),
#   - or have changes not committed yet, staged or not, or are new files git does not ignore.
# Deleted files are skipped. Prints each file that clang-format would change and exits 1, or
# exits 0. To see the changes: clang-format --dry-run FILE; to make them: clang-format -i FILE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if ! command -v clang-format > /dev/null; then
  "$root/scripts/setup.sh" clang-format
  command -v clang-format > /dev/null || {
    echo "check_format: clang-format is not installed (Debian package clang-format)" >&2
    exit 2
  }
fi
[ -f .clang-format ] || { echo "check_format: there is no .clang-format in $root" >&2; exit 2; }
version="$(clang-format --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')"
if [ "$version" != 14 ]; then
  echo "check_format: .clang-format was tuned with clang-format 14; this one is" \
    "${version:-unknown}, so its verdicts may differ" >&2
fi

paths=('src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')
changed="$(mktemp)"
trap 'rm -f "$changed"' EXIT

if git rev-parse --verify -q HEAD > /dev/null; then
  base="${1:-}"
  if [ -z "$base" ] && git rev-parse --verify -q 'HEAD~1^{commit}' > /dev/null; then
    base=HEAD~1
  fi
  if [ -z "$base" ] && [ "$(git rev-parse --is-shallow-repository)" = true ]; then
    echo "check_format: this clone is shallow and HEAD's parent is not in it, so only changes" \
      "not committed are checked; give a BASE that is here, or fetch more history" >&2
  fi
  if [ -n "$base" ]; then
    git rev-parse --verify -q "$base^{commit}" > /dev/null ||
      { echo "check_format: $base is not a commit of this repository" >&2; exit 2; }
    # Since the point where HEAD's history left BASE's, as "git diff BASE...HEAD" does.
    git diff -z --name-only --diff-filter=d "$base...HEAD" -- "${paths[@]}" >> "$changed"
  fi
  git diff -z --name-only --diff-filter=d HEAD -- "${paths[@]}" >> "$changed"
else
  # No commit yet: everything there is is new.
  git ls-files -z --cached -- "${paths[@]}" >> "$changed"
fi
git ls-files -z --others --exclude-standard -- "${paths[@]}" >> "$changed"

status=0
checked=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue  # deleted, but not in a way git shows as a deletion
  checked=1
  if ! report="$(clang-format --style=file --dry-run --Werror "$file" 2>&1)"; then
    echo "$file"
    status=1
    # Anything but a layout difference (an unreadable .clang-format, say) is shown as it is.
    grep -q 'clang-format-violations' <<< "$report" || echo "$report" >&2
  fi
done < <(sort -zu "$changed")

if [ "$status" -ne 0 ]; then
  echo "check_format: the files above do not follow .clang-format" \
    "(clang-format -i FILE fixes one)" >&2
elif [ "$checked" -eq 0 ]; then
  echo "check_format: no changed C++ files to check"
else
  echo "check_format: the changed C++ files follow .clang-format"
fi
exit "$status"
