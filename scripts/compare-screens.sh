#!/usr/bin/env bash
# Takes the screenshots a build makes — the menu tour (from a fresh data folder, so every run
# starts the same game), the same tour over the six-hour alley at two phone sizes, the game's and
# the intro's tests' own, and the frame benchmark's scenes when it is built — into OUT, and, given
# GOLDEN, compares them with an earlier take pixel by pixel, printing the largest difference and
# the pixels off by more than 32 per file. Without PURRO_JITTER_SEED two shots depend on the
# screen's own random jitter (hit stars in alley-minute, the wheel's landing in mid-wheel) and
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

# The six-hour alley, saved as the game's own save; the tour puts its day away back at the end.
# It is loaded as written, with its clock at 0, on purpose: decades away, every cat has gone into
# hiding and the alley has settled, so its shots are the same whenever they are taken.
STATES="$(dirname "$0")/../tests/support/states"
SAVE="$(sed -n 's/.*FileName = "\(.*\)";/\1/p' "$(dirname "$0")/../src/model/purro_save.h")"
for size in 390x844 450x975; do
    mkdir -p "$DATA/6h-$size"
    cp "$STATES/alley-6h.json" "$DATA/6h-$size/$SAVE"
    "$BUILD/src/app/purro" --headless --size "$size" --data-dir "$DATA/6h-$size" \
        --tour "$OUT/tour-6h-$size" >"$DATA/tour-6h-$size.log" 2>&1
done

# The intro's test shoots a clip frame and the title card.
MEDIA="$BUILD/tests/media"
find "$MEDIA" -maxdepth 1 -name '*.png' -delete
"$MEDIA/purro_media_tests" --gtest_brief=1 --gtest_filter='IntroTest.*' >"$DATA/media.log" 2>&1 ||
    { tail -n 40 "$DATA/media.log"; exit 1; }
mkdir -p "$OUT/media"
find "$MEDIA" -maxdepth 1 -name '*.png' -exec cp {} "$OUT/media/" \;

# The frame benchmark's alley, houses menu and intro over the six-hour state, when it is built.
if [[ -x "$BUILD/bench/purro_frame_bench" ]]; then
    PURRO_FRAME_SHOTS="$OUT/frame" "$BUILD/bench/purro_frame_bench" \
        --benchmark_filter='Frame/(Alley|HousesMenu|Intro)$' --benchmark_min_time=0.01 \
        >"$DATA/frame.log" 2>&1 || { tail -n 20 "$DATA/frame.log"; exit 1; }
fi

# The controller's and the screens' tests write their screenshots beside their executables.
for SUITE in game ui; do
    TESTS="$BUILD/tests/$SUITE"
    find "$TESTS" -maxdepth 2 -name '*.png' -not -path '*/program/*' -delete
    "$TESTS/purro_${SUITE}_tests" --gtest_brief=1 >"$DATA/tests.log" 2>&1 || { tail -n 40 "$DATA/tests.log"; exit 1; }
    (cd "$TESTS" && find . -maxdepth 2 -name '*.png' -not -path './program/*' -exec cp --parents {} "$OUT/" \;)
done

echo "$(find "$OUT" -name '*.png' | wc -l) screenshots in $OUT"
if [[ -n "$GOLDEN" ]]; then
    python3 "$(dirname "$0")/compare-screens.py" "$GOLDEN" "$OUT"
fi
