#!/usr/bin/env bash
# Measures the CPU and memory the game takes in a real window: starts Xvfb on a free display, runs
# the game there with SDL's own choice of renderer, waits for the intro to end and SETTLE seconds
# more (after closing the card of the time away for the hidden alley and opening the houses menu
# for the *-menu scenes, both by tapping the houses tab with xdotool), then reads the game's
# utime+stime from /proc over SECONDS and prints it in % of one core, with its main thread's share
# (the rest is the renderer's helper threads, such as llvmpipe's), the Xvfb server's, the frames
# per second the game presented (counted by a small preload that wraps SDL_RenderPresent; left out
# when no C compiler is found), the game's resident memory at the end and at its peak, and the
# renderer's own figures a frame over its last 120 frames: draw calls, texture switches, pixels
# and the frames left unchanged (neither drawn nor presented).
# Scenes: new (an empty data folder), 6h (the six-hour alley saved just now: its cats are out at
# work), 6h-hidden (the same alley saved a week ago: every cat has gone into hiding), new-menu,
# 6h-menu and 6h-hidden-menu (the same with the houses menu open). SIZE sets the window
# (450x975); SHOT=FILE.png keeps a screenshot of the screen taken at the end; SDL's own
# variables, such as SDL_RENDER_DRIVER=software, pass through to the game. Needs xvfb, xdotool and
# imagemagick's import (for SHOT).
#
#   scripts/window-cpu.sh BUILD_DIR SCENE SECONDS [SETTLE]
set -euo pipefail
if [[ $# -lt 3 ]]; then
    echo "usage: $0 BUILD_DIR new|6h|6h-hidden|new-menu|6h-menu|6h-hidden-menu SECONDS [SETTLE]" >&2
    exit 2
fi
BUILD="$(cd "$1" && pwd)"
SCENE="$2"
SECONDS_="$3"
SETTLE="${4:-6}"
SIZE="${SIZE:-450x975}"
# The save and its file name come from the build's own sources.
ROOT="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")"
[[ -d "$ROOT" ]] || ROOT="$(cd "$(dirname "$0")/.." && pwd)"
case "$SCENE" in
    new | 6h | 6h-hidden | new-menu | 6h-menu | 6h-hidden-menu) ;;
    *) echo "unknown scene '$SCENE' (new, 6h, 6h-hidden, new-menu, 6h-menu, 6h-hidden-menu)" >&2; exit 2 ;;
esac

TMP="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
cleanup() {
    [[ -n "$GAME_PID" ]] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT
fail() {
    echo "$1" >&2
    [[ -f "$TMP/game.log" ]] && tail -n 20 "$TMP/game.log" >&2
    exit 1
}

# Xvfb picks the free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [[ -s "$TMP/display" ]] && break; sleep 0.05; done
[[ -s "$TMP/display" ]] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=":$(head -n 1 "$TMP/display")"

mkdir "$TMP/data"
if [[ "$SCENE" == 6h* ]]; then
    SAVE="$(sed -n 's/.*FileName = "\(.*\)";/\1/p' "$ROOT/src/model/purro_save.h")"
    # The save's clock says when it was written: now, or a week ago for the hidden alley.
    SAVED_UTC=$(date +%s)
    [[ "$SCENE" == 6h-hidden* ]] && SAVED_UTC=$((SAVED_UTC - 7 * 24 * 3600))
    sed "s/\"savedUtc\":[0-9-]*/\"savedUtc\":$SAVED_UTC/" \
        "$ROOT/tests/support/states/alley-6h.json" >"$TMP/data/$SAVE"
fi

# The frame counter lives in a shared file so that counting costs the game no system call.
PRELOAD=""
if command -v cc >/dev/null; then
    cat >"$TMP/frames.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
static volatile uint64_t* frames;
static void (*present)(void*);
void SDL_RenderPresent(void* renderer) {
    if (!present) {
        present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        int fd = open(getenv("PURRO_FRAMES_FILE"), O_RDWR);
        frames = mmap(0, 8, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
    }
    if (frames != MAP_FAILED) ++*frames;
    present(renderer);
}
EOF
    if cc -shared -fPIC -O2 -o "$TMP/frames.so" "$TMP/frames.c" -ldl; then
        head -c 8 /dev/zero >"$TMP/frames"
        PRELOAD="$TMP/frames.so"
    fi
fi

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PURRO_FRAMES_FILE="$TMP/frames" LD_PRELOAD="$PRELOAD" \
    PURRO_FRAME_STATS=120 \
    "$BUILD/src/app/purro" --size "$SIZE" --data-dir "$TMP/data" >"$TMP/game.log" 2>&1 &
GAME_PID=$!

for _ in $(seq 600); do
    grep -q "PURRO_INTRO done" "$TMP/game.log" && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped during the intro"
    sleep 0.1
done
grep -q "PURRO_INTRO done" "$TMP/game.log" || fail "the intro did not end within 60 s"

# The houses tab is the navigation bar's first; the bar scales with the window's width. The first
# tap in the hidden alley closes the card that greets a player coming back.
WINDOW="$(xdotool search --sync --pid "$GAME_PID" | head -n 1)"
read -r W H < <(xdotool getwindowgeometry --shell "$WINDOW" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' |
    paste -sd ' ')
tab() { xdotool mousemove --window "$WINDOW" $((W * 131 / 1000)) $((H - W * 131 / 1000)) click 1; }
if [[ "$SCENE" == 6h-hidden* ]]; then tab; sleep 1; fi
if [[ "$SCENE" == *-menu ]]; then tab; fi
sleep "$SETTLE"

# utime and stime are the 14th and 15th fields, counted past the command's parenthesis.
ticks() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }
frames() { [[ -n "$PRELOAD" ]] && od -An -tu8 -N8 "$TMP/frames" | tr -d ' ' || echo 0; }
sample() {
    local game="/proc/$GAME_PID"
    echo "$(date +%s.%N) $(ticks "$game/stat") $(ticks "$game/task/$GAME_PID/stat")" \
        "$(ticks "/proc/$XVFB_PID/stat") $(frames)"
}
START="$(sample)"
sleep "$SECONDS_"
END="$(sample)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped while measured"
memory() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$GAME_PID/status"; }
RSS="$(memory VmRSS)"
PEAK="$(memory VmHWM)"
[[ -n "${SHOT:-}" ]] && import -window root "$SHOT"

RENDERER="$(sed -n 's/.*PURRO_HOST renderer //p' "$TMP/game.log" | head -n 1)"
# The renderer's own count of its draw calls and texture switches, over its last 120 frames
# (none from a build that does not log them).
DRAWS="$(sed -n 's/.*PURRO_HOST frames: //p' "$TMP/game.log" | tail -n 1)"
echo "$START $END" | awk -v hz="$(getconf CLK_TCK)" -v scene="$SCENE" -v renderer="${RENDERER:-?}" \
    -v counted="${PRELOAD:+1}" -v rss="$RSS" -v peak="$PEAK" -v draws="$DRAWS" '{
    t = $6 - $1
    fps = counted ? sprintf("%.1f", ($10 - $5) / t) : "?"
    printf "%s: game %.1f %% of one core (main thread %.1f %%), Xvfb %.1f %%, ", scene,
        100 * ($7 - $2) / hz / t, 100 * ($8 - $3) / hz / t, 100 * ($9 - $4) / hz / t
    printf "%s frames/s over %.1f s, resident %.0f MB (peak %.0f MB) (renderer %s)%s\n", fps, t,
        rss / 1024, peak / 1024, renderer, draws == "" ? "" : "; " draws
}'
