#!/usr/bin/env bash
# Installs what is needed, builds the game (optimised) and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHORDEWAY_TESTS=OFF -DHORDEWAY_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target hordeway
exec "$root/build/release/app/hordeway" "$@"
