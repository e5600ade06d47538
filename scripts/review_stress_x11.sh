#!/usr/bin/env bash
# The review stress test (tests/kit/qt/review_stress_test.cpp) on a virtual X server, once with
# openbox as the window manager and once without one: there the review dialog's window really
# is mapped and unmapped, and a window manager acts on it. Builds first.
#   scripts/review_stress_x11.sh [SCALE]   (the pauses' scale, 0.05 unless given; 1 is 0-600 ms)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" xvfb xauth openbox
export KORMIDEX_STRESS_SCALE="${1:-0.05}"
tests="$root/build/tests/kit_qt_tests --gtest_filter=ReviewStressTest.*"
echo "== with openbox"
QT_QPA_PLATFORM=xcb timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "openbox > /dev/null 2>&1 & sleep 1; $tests"
echo "== without a window manager"
QT_QPA_PLATFORM=xcb timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$tests"
