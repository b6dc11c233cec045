#!/usr/bin/env bash
# Plays the helicopter chapter in a real window and aims by hand with real X pointer events: the button
# held at the middle of the window, then a drag down and to the left. The game's own screenshot, taken
# while the finger is still down, shows the reticle moved off the centre and the magazine emptied by the
# burst. Run under a display or `xvfb-run -a scripts/check-hand-aim.sh [BINARY] [OUT.png]`; needs xdotool.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${1:-$root/build/sanitize/app/hordeway}"
OUT="${2:-hand-aim.png}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
"$BIN" --chapter 5 --profile "$profile" --log-level warn --screenshot "$OUT" --after 13 &
PID=$!
sleep 8
WID=$(xdotool search --sync --onlyvisible --name . | head -1)
# The window must have the focus: the game pauses without it.
xdotool windowactivate --sync "$WID" 2>/dev/null || true
xdotool windowfocus "$WID" 2>/dev/null || true
xdotool mousemove --window "$WID" 270 480
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 30); do xdotool mousemove_relative -- -3 8; sleep 0.05; done
sleep 6
xdotool mouseup 1
wait $PID
echo "saved $OUT"
