#!/usr/bin/env bash
# Records the committed replays (tests/replays/) again, after a deliberate change to the content or the
# balance, then replays each once to be sure it holds. Each run starts on a fresh profile with a fixed
# seed, so the same build and content always record the same files.
#
#   scripts/rerecord-replays.sh            # uses (and builds) build/sanitize
#   BUILD=build/release scripts/rerecord-replays.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build/sanitize}"
binary="$build/app/hordeway"
out="$root/tests/replays"

if [ ! -d "$build" ]; then
  echo "no build in $build: run scripts/test.sh first (or set BUILD)" >&2
  exit 1
fi
cmake --build "$build" --target hordeway >/dev/null

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"

# name | what it pins | the game's arguments
recordings=(
  "chapter0-from-home|the home page's Play pressed by the bot, the first waves of chapter 0|--autoplay --seed 11 --frames 2400"
  "chapter1-barricade|chapter 1 started directly, through its barricade wave|--chapter 1 --seed 12 --frames 5400"
  "chapter5-helicopter|the helicopter chapter, the bot's finger dragging the hand-aimed gun|--autoplay --chapter 5 --seed 13 --frames 3000"
)

work="$(mktemp -d "${TMPDIR:-/tmp}/hordeway-rerecord-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/replays"
# Everything is recorded and replayed aside first; the committed files change only when all held.
for entry in "${recordings[@]}"; do
  IFS='|' read -r name what args <<<"$entry"
  file="$work/replays/$name.jsonl"
  echo "recording $name: $what"
  # shellcheck disable=SC2086 # the arguments are words on purpose
  "$binary" --headless --profile "$work/profile-$name" --log-level warn --record "$file" $args
  "$binary" --replay "$file" --log-level warn
done
mkdir -p "$out"
rm -f "$out"/*.jsonl
cp "$work"/replays/*.jsonl "$out"/
echo "recorded ${#recordings[@]} replays in $out; commit them with the change that moved them"
