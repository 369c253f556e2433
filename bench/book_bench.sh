#!/usr/bin/env bash
# Speed of compiling the shipped master games into an opening book: games and
# positions per second for quornchess ("book add"), and the same PGN compiled
# by Debian's polyglot ("polyglot make-book", a black-box reference for the
# same job, installed here and not by scripts/setup), with our rate as a
# multiple of its rate. polyglot runs twice: with its defaults, when it reads
# every move of every game as "book add" does, and with -max-ply 21, the
# plies our book keeps, when it can skip the rest of each game. Each run is
# made three times; the fastest counts, less the program's start-up (a run
# that compiles nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
QC=$(realpath "${QC:-build/release/quornchess}")
GAMES=$(realpath "${GAMES:-data/book.pgn}")
[ -x "$QC" ] || { echo "build quornchess first (make release)" >&2; exit 1; }

export PATH="$PATH:/usr/games"
if ! command -v polyglot >/dev/null 2>&1; then
    root=(); [ "$(id -u)" -eq 0 ] || root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${root[@]}" apt-get install -y -q polyglot >/dev/null 2>&1 ||
        { "${root[@]}" apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive "${root[@]}" apt-get install -y -q polyglot >/dev/null; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
: > empty.pgn

seconds() {  # command...: wall time of one run
    local start end
    start=$(date +%s.%N)
    "$@" > out.txt 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f\n", b - a}'
}

fastest() {  # command...: the least of three runs
    local best="" t
    for _ in 1 2 3; do
        t=$(seconds "$@")
        best=$(awk -v a="$best" -v b="$t" 'BEGIN {print (a == "" || b < a) ? b : a}')
    done
    echo "$best"
}

ours() {  # pgn file
    rm -f book.dat
    printf 'book add %s\nquit\n' "$1" | "$QC"
}

theirs() {  # pgn file, options...
    rm -f book.bin
    local pgn=$1; shift
    polyglot make-book -pgn "$pgn" -bin book.bin "$@"
}

ours "$GAMES" > ours.txt
games=$(tr '\r' '\n' < ours.txt | awk -F': ' '/^Games compiled/ {print $2}')
positions=$(tr '\r' '\n' < ours.txt | awk -F': ' '/^Positions scanned/ {print $2}')
added=$(tr '\r' '\n' < ours.txt | awk -F': ' '/^New & unique added/ {print $2}')
cp book.dat book.first

our_time=$(fastest ours "$GAMES")
our_start=$(fastest ours empty.pgn)
their_start=$(fastest theirs empty.pgn)
their_time=$(fastest theirs "$GAMES")
their_size=$(stat -c %s book.bin)
short_time=$(fastest theirs "$GAMES" -max-ply 21)
short_size=$(stat -c %s book.bin)

awk -v g="$games" -v p="$positions" -v a="$added" -v ot="$our_time" -v os="$our_start" \
    -v tt="$their_time" -v st="$short_time" -v ts="$their_start" -v size="$(stat -c %s book.first)" \
    -v tsize="$their_size" -v ssize="$short_size" 'BEGIN {
    o = ot - os; if (o <= 0) o = ot
    t = tt - ts; if (t <= 0) t = tt
    s = st - ts; if (s <= 0) s = st
    printf "Games: %d, positions scanned: %d, in the book: %s (book.dat %d bytes)\n", g, p, a, size
    printf "quornchess book add:                %.3f s  %8.0f games/s  %8.0f positions/s\n", o, g / o, p / o
    printf "polyglot make-book:                 %.3f s  %8.0f games/s  (book.bin %d bytes)\n", t, g / t, tsize
    printf "polyglot make-book -max-ply 21:     %.3f s  %8.0f games/s  (book.bin %d bytes)\n", s, g / s, ssize
    printf "quornchess / polyglot:              %.2f x (with -max-ply 21: %.2f x)\n", t / o, s / o
}'
