#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# the whole test suite (unit, scenario, e2e, and render tests under a virtual X display when there is
# no display). Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
"$root/scripts/install-deps.sh"
"$root/scripts/install-test-locales.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORDEWAY_SANITIZE=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc)"
run=(ctest --test-dir "$build" --output-on-failure -j "$jobs")
log="$build/ctest.log"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" | tee "$log"
else
  "${run[@]}" | tee "$log"
fi
# A skipped test checked nothing. What tests need (a display, a locale) is this script's to provide, so
# on CI a skip is a failure rather than a quiet pass.
if grep -E '\*\*\*Skipped|\(Skipped\)' "$log" >/dev/null; then
  echo "test.sh: tests were skipped (see above); provide what they need instead" >&2
  exit 1
fi

# A short fuzzing run of the content loader and the save store (scripts/fuzz.sh runs it for longer).
"$root/scripts/fuzz.sh" "${HORDEWAY_FUZZ_SECONDS:-10}"
