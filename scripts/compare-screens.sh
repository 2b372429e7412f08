#!/usr/bin/env bash
# Takes the screenshots a build makes — the menu tour (from a fresh data folder, so every run
# starts the same game) and the game tests' own — into OUT, and, given GOLDEN, compares them with
# an earlier take pixel by pixel, printing the largest difference per file. Two shots depend on
# the screen's own random jitter (hit stars in alley-minute, the wheel's landing in mid-wheel) and
# differ between any two runs of the same build.
#
#   scripts/compare-screens.sh BUILD_DIR OUT [GOLDEN]
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
OUT="$2"
GOLDEN="${3:-}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

rm -rf "$OUT"
mkdir -p "$OUT"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
"$BUILD/src/app/purro" --headless --size 390x844 --data-dir "$DATA" --tour "$OUT/tour" >"$DATA/tour.log" 2>&1

# The game tests write their screenshots beside their executable.
TESTS="$BUILD/tests/game"
find "$TESTS" -maxdepth 2 -name '*.png' -not -path '*/program/*' -delete
"$TESTS/purro_game_tests" --gtest_brief=1 >"$DATA/tests.log" 2>&1 || { tail -n 40 "$DATA/tests.log"; exit 1; }
(cd "$TESTS" && find . -maxdepth 2 -name '*.png' -not -path './program/*' -exec cp --parents {} "$OUT/" \;)

echo "$(find "$OUT" -name '*.png' | wc -l) screenshots in $OUT"
if [[ -n "$GOLDEN" ]]; then
    python3 "$(dirname "$0")/compare-screens.py" "$GOLDEN" "$OUT"
fi
