#!/usr/bin/env bash
# The files that travel between machines. Each build compiles the shipped
# games into its own book.dat (the build's "book" step, which the device
# build runs under the emulator); the two must be the same bytes (big-endian
# records, 64-bit keys computed on a 32-bit processor), and each build must
# read either book alike. Each build saves the same game as PGN and loads the
# PGN that the other one saved.
# Usage: book_and_pgn.sh DEVICE_BUILD DESKTOP_BUILD
set -euo pipefail
device=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
for build in "$desktop" "$device"; do
    if [ ! -x "$build/quornchess" ] || [ ! -f "$build/book.dat" ]; then
        echo "no quornchess with its book.dat in $build: build it first" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program() { if [ "$1" = device ]; then echo "$device/quornchess"; else echo "$desktop/quornchess"; fi; }

if [ "$(stat -c %s "$desktop/book.dat")" -le 9 ]; then
    echo "the desktop build's book.dat holds no position" >&2
    exit 1
fi
if ! cmp "$desktop/book.dat" "$device/book.dat"; then
    echo "the device build compiled another book.dat than the desktop build" >&2
    exit 1
fi

# Castling, a capture and a bishop's move in the game, so that its text
# shows the notation of each.
play='xboard off
force
e2e4
e7e5
g1f3
b8c6
f1b5
a7a6
b5c6
d7c6
e1g1
f7f6
pgnsave game.pgn
quit'
# The book moves of the initial position and of the position after 1. e4.
probe='xboard off
force
bk
e2e4
bk
quit'
for build in desktop device; do
    mkdir -p "$work/$build"
    cp "$(dirname "$(program $build)")/book.dat" "$work/$build/"
    (cd "$work/$build" && printf '%s\n' "$play" | "$(program $build)" > /dev/null)
done
for reader in desktop device; do
    for writer in desktop device; do
        (cd "$work/$writer" && printf '%s\n' "$probe" | "$(program $reader)" > "$work/$reader-reads-$writer-book")
        (cd "$work/$writer" &&
            printf 'xboard off\npgnload game.pgn\nshow game\nepdsave %s-loads.epd\nquit\n' "$reader" |
            "$(program $reader)" > "$work/$reader-loads-$writer-pgn")
    done
done

if ! grep -q 'book moves' "$work/desktop-reads-desktop-book"; then
    echo "the desktop build found no book moves in its own book:" >&2
    cat "$work/desktop-reads-desktop-book" >&2
    exit 1
fi
# The saved games: the same text, but for the date of the day it was saved.
if ! grep -q '^1\. e4 e5 2\. Nf3 Nc6 3\. Bb5 a6 4\. Bxc6 dxc6 5\. O-O f6' "$work/desktop/game.pgn"; then
    echo "the desktop build saved another game:" >&2
    cat "$work/desktop/game.pgn" >&2
    exit 1
fi
diff -u <(grep -v '^\[Date ' "$work/desktop/game.pgn") <(grep -v '^\[Date ' "$work/device/game.pgn")
# Every load of either file reaches the position after 5... f6.
for reader in desktop device; do
    for writer in desktop device; do
        diff -u "$work/desktop-reads-desktop-book" "$work/$reader-reads-$writer-book"
        diff -u "$work/desktop-loads-desktop-pgn" "$work/$reader-loads-$writer-pgn"
        position=$(cut -d' ' -f1-3 "$work/$writer/$reader-loads.epd")
        if [ "$position" != "r1bqkbnr/1pp3pp/p1p2p2/4p3/4P3/5N2/PPPP1PPP/RNBQ1RK1 w kq" ]; then
            echo "the $reader build loaded the $writer build's game into another position: $position" >&2
            exit 1
        fi
    done
done
echo "book.dat of $(stat -c %s "$device/book.dat") bytes, the book moves and the saved games agree"
