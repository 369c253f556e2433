#!/usr/bin/env bash
# The device build's figures: the size of each program, quornchess bench's
# speed under the emulator beside the desktop build's (a relative figure
# only: the emulator's speed is not the handheld's), and the memory that the
# device quornpad keeps resident during a game with the book loaded.
# Usage: bench/device.sh [BOOK_PGN]   (default: the shipped book, which the
# device build compiled; another PGN file shows the cost of another book)
set -euo pipefail
cd "$(dirname "$0")/.."
device=$PWD/build/device
desktop=$PWD/build/release
for p in "$device/quornchess.mipsel" "$device/quornpad.mipsel" "$desktop/quornchess"; do
    [ -x "$p" ] || { echo "build first: make device release ($p is missing)" >&2; exit 1; }
done
pgn=${1:-}
[ -n "$pgn" ] && pgn=$(cd "$(dirname "$pgn")" && pwd)/$(basename "$pgn")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== sizes (bytes; stripped as on the card)"
for program in quornchess quornpad; do
    mipsel-linux-gnu-strip -o "$work/$program" "$device/$program.mipsel"
    printf '%-11s %9d built, %9d stripped\n' "$program" "$(stat -c %s "$device/$program.mipsel")" \
        "$(stat -c %s "$work/$program")"
done

echo "== quornchess bench"
[ -n "${SKIP_BENCH:-}" ] && echo "(skipped)"
for build in desktop device; do
    program="$desktop/quornchess"
    [ "$build" = device ] && program="$device/quornchess"
    [ -n "${SKIP_BENCH:-}" ] && break
    "$program" bench | grep -E '^(Nodes searched|Nodes/second):' | sed "s/^/$build: /"
done

echo "== quornpad's resident memory during a game, book loaded"
run=$work/run
mkdir -p "$run"
cp -r data/. "$run/"
if [ -n "$pgn" ]; then
    cp "$pgn" "$run/book.pgn"
    (cd "$run" && printf 'xboard off\nbook add book.pgn\nquit\n' | "$device/quornchess" | grep -E 'unique added')
else
    cp "$device/book.dat" "$run/book.dat"
fi
echo "book.dat: $(( ($(stat -c %s "$run/book.dat") - 9) / 14 )) positions"
# The test session's 1. e4 (answered from the book), then 2. d4, which the
# computer answers from the book or by a search of depth 6.
{
    grep -v -E '^(shot|quit)' tests/device/play_e4.txt
    cat <<'EOF'
press LEFT
release LEFT
wait 250
press DOWN
release DOWN
wait 250
press DOWN
release DOWN
wait 250
press ALT
release ALT
wait 250
press UP
release UP
wait 250
press UP
release UP
wait 250
press ALT
release ALT
wait 250
quit
EOF
} > "$work/script.txt"
printf 'chess_game_mode=0\nchess_search_depth=6\nchess_book=4\n' > "$run/quornpad.cfg"
(cd "$run" && SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT="$work/script.txt" "$device/quornpad") &
launcher=$!
# The emulator maps the 32-bit program's memory below 2 GiB of its own
# address space; what is resident there is the program's, the rest is the
# emulator's.
peak_guest=0 peak_all=0
while kill -0 "$launcher" 2>/dev/null; do
    for pid in $(pgrep -P "$launcher" 2>/dev/null) $launcher; do
        [ -r "/proc/$pid/smaps" ] || continue
        grep -q qemu-mipsel "/proc/$pid/cmdline" 2>/dev/null || continue
        read -r guest all < <(awk '
            /^[0-9a-f]+-[0-9a-f]+ / { split($1, r, "-"); low = (length(r[1]) <= 8 && r[1] < "80001000") }
            /^Rss:/ { all += $2; if (low) guest += $2 }
            END { print guest + 0, all + 0 }' "/proc/$pid/smaps" 2>/dev/null || echo "0 0")
        [ "$guest" -gt "$peak_guest" ] && peak_guest=$guest
        [ "$all" -gt "$peak_all" ] && peak_all=$all
    done
    sleep 0.05
done
wait "$launcher"
echo "quornpad: peak resident ${peak_guest} kB (the emulator around it: ${peak_all} kB in all)"
