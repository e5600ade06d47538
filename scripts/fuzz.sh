#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang's libFuzzer (and the address and
# undefined-behaviour sanitizers) into build-fuzz/, then runs one harness, or each in turn, for
# SECONDS seconds (default 60; 0 runs until stopped) on its corpus. A harness that finds a crash
# or a broken property fails the script; the input that did it is left in
# build-fuzz/crashes/HARNESS/.
# KORMIDEX_WERROR=1 makes compiler warnings errors.
# Usage: scripts/fuzz.sh [HARNESS|all] [SECONDS] [extra libFuzzer options...]
# The harnesses: text_run text_run_jobs exclusion_file options_file table batch_options lookup_index
# csv_run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" clang libclang-rt-dev
build="$root/build-fuzz"
harnesses=(text_run text_run_jobs exclusion_file options_file table batch_options lookup_index
  csv_run)
which="${1:-all}"
seconds="${2:-60}"
shift $(( $# < 2 ? $# : 2 ))
if [ "$which" != all ]; then
  case " ${harnesses[*]} " in
    *" $which "*) harnesses=("$which") ;;
    *) echo "fuzz.sh: no harness $which; the harnesses are: ${harnesses[*]}" >&2; exit 2 ;;
  esac
fi

# The libraries get the fuzzer's coverage without its main; each harness links the main.
cxx_flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cxx_flags+=" -fsanitize=float-divide-by-zero -fno-sanitize-recover=undefined,float-divide-by-zero"
if [ "${KORMIDEX_WERROR:-0}" = 1 ]; then
  cxx_flags+=" -Werror"
fi
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKORMIDEX_FUZZ=ON -DKORMIDEX_WITH_QT=OFF -DKORMIDEX_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
targets=()
for harness in "${harnesses[@]}"; do targets+=("${harness}_fuzzer"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The harnesses' files go to a folder of this script's own, in memory where it can.
work_base=/dev/shm
[ -d "$work_base" ] || work_base="${TMPDIR:-/tmp}"
KORMIDEX_FUZZ_FOLDER="$(mktemp -d "$work_base/kormidex-fuzz.XXXXXX")"
export KORMIDEX_FUZZ_FOLDER
trap 'rm -rf "$KORMIDEX_FUZZ_FOLDER"' EXIT

# The corpus in the tree only seeds a run: what the fuzzer finds goes to build-fuzz/corpus/.
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
for harness in "${harnesses[@]}"; do
  corpus="$build/corpus/$harness"
  crashes="$build/crashes/$harness"
  mkdir -p "$corpus" "$crashes"
  echo "== $harness: $seconds s"
  "$build/tests/fuzz/${harness}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$@" "$corpus" "$root/tests/fuzz/corpus/$harness"
done
