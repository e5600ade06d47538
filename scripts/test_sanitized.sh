#!/usr/bin/env bash
# Builds everything into build-asan/ with AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer, and runs every test there, the Qt back end's included.
# Any sanitizer report fails the test it comes from. KORMIDEX_WERROR=1 makes warnings errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-asan"

sanitizers="-fsanitize=address,undefined"
cxx_flags="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ "${KORMIDEX_WERROR:-0}" = 1 ]; then
  cxx_flags+=" -Werror"
fi

# allocator_may_return_null: two tests ask for more memory than there is, through
# new (std::nothrow), and check that the program copes with the null it gets; without it the
# sanitizer stops the program there instead. A request that does not fail is not affected, and
# a plain new that fails still stops the program (it does not throw std::bad_alloc here).
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitizers" \
  > "$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
