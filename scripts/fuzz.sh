#!/usr/bin/env bash
# Fuzzes the content loader and the save store with libFuzzer: builds the fuzz targets with clang in a
# tree of their own (build/fuzz, -DHORDEWAY_FUZZ=ON; not the g++ sanitize tree), seeds them from the
# shipped content and a save file the game writes, then runs each target for SECONDS (default 600).
# Inputs that crash, leak, hang or blow the memory limit are kept as build/fuzz/findings/<target>-*;
# replay one with `build/fuzz/fuzz/<target> FILE`. Exits non-zero when a target found something.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
build="$root/build/fuzz"
"$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DHORDEWAY_FUZZ=ON -DHORDEWAY_TESTS=OFF -DHORDEWAY_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target content_fuzzer store_fuzzer hordeway

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/content" "$seeds/store" "$build/findings"
# One seed per shipped content file: its index in the sorted list (as the target sorts) and its text.
index=0
while IFS= read -r name; do
  { printf "\\$(printf '%03o' "$index")"; cat "$root/content/$name"; } >"$seeds/content/$index"
  index=$((index + 1))
done < <(cd "$root/content" && find . -name '*.json' -not -path './schemas/*' | sed 's|^\./||' | LC_ALL=C sort)
# A save file as the game leaves it after a short run.
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$build/app/hordeway" --headless --frames 30 --seed 1 --profile "$profile" --log-level off
cp "$profile/prefs.db" "$seeds/store/prefs.db"

status=0
for target in content_fuzzer store_fuzzer; do
  kind="${target%_fuzzer}"
  corpus="$build/corpus/$kind"
  mkdir -p "$corpus"
  echo "fuzzing $kind for ${seconds}s"
  # -rss_limit_mb: content within the schemas' bounds must load in far less; more is a finding.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds/$kind"; then
    echo "fuzz: $target found a failing input; see $build/findings/" >&2
    status=1
  fi
done
exit "$status"
