#!/usr/bin/env bash
# The files that travel between machines: the device build and the desktop
# build each compile the same PGN games into book.dat and save the same game
# as PGN; the books must be the same bytes (big-endian records, 64-bit keys
# computed on a 32-bit processor) and each build must read the other's book
# as its own.
# Usage: book_and_pgn.sh DEVICE_BUILD DESKTOP_BUILD SOURCE
set -euo pipefail
device=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
if [ ! -x "$desktop/quornchess" ]; then
    echo "no desktop quornchess in $desktop: build it first (make release)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Castling, a capture and a bishop's move in the game, so that its text
# shows the notation of each.
commands='xboard off
book add games.pgn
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
for build in desktop device; do
    mkdir -p "$work/$build"
    cp "$source/tests/fixtures/pgn/tatagpa20.pgn" "$work/$build/games.pgn"
    program="$desktop/quornchess"
    [ "$build" = device ] && program="$device/quornchess"
    (cd "$work/$build" && printf '%s\n' "$commands" | "$program" > build.out)
done

if ! grep -q 'New & unique added: [1-9]' "$work/desktop/build.out"; then
    echo "the desktop build added no book position:" >&2
    cat "$work/desktop/build.out" >&2
    exit 1
fi
if ! cmp "$work/desktop/book.dat" "$work/device/book.dat"; then
    echo "the device build compiled another book.dat than the desktop build" >&2
    exit 1
fi

# Each build reads each build's book: the book moves of the initial position
# and of the position after 1. e4.
probe='xboard off
force
bk
e2e4
bk
quit'
for reader in desktop device; do
    for book in desktop device; do
        program="$desktop/quornchess"
        [ "$reader" = device ] && program="$device/quornchess"
        (cd "$work/$book" && printf '%s\n' "$probe" | "$program" > "$work/$reader-reads-$book.out")
    done
done
if ! grep -q 'book moves' "$work/desktop-reads-desktop.out"; then
    echo "the desktop build found no book moves in its own book:" >&2
    cat "$work/desktop-reads-desktop.out" >&2
    exit 1
fi
for out in desktop-reads-device device-reads-desktop device-reads-device; do
    diff -u "$work/desktop-reads-desktop.out" "$work/$out.out"
done

# The saved games: the same text, but for the date of the day it was saved.
if ! grep -q '^1\. e4 e5 2\. Nf3 Nc6 3\. Bb5 a6 4\. Bxc6 dxc6 5\. O-O f6' "$work/desktop/game.pgn"; then
    echo "the desktop build saved another game:" >&2
    cat "$work/desktop/game.pgn" >&2
    exit 1
fi
diff -u <(grep -v '^\[Date ' "$work/desktop/game.pgn") <(grep -v '^\[Date ' "$work/device/game.pgn")
echo "book.dat of $(stat -c %s "$work/device/book.dat") bytes and the saved game agree"
