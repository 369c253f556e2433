#!/usr/bin/env bash
# Speed of the PGN loader on long headers and comments: pgnload of a game
# with 100,000 tag lines and of one with a 200,000-line comment, through
# quornchess, as seconds a load (the fastest of three, less the program's
# start-up with an empty game). A reader that copied the whole text per
# piece took 80 s and 13 s for these; a linear one takes a fraction of a
# second.
set -euo pipefail
cd "$(dirname "$0")/.."
QC=$(realpath "${QC:-build/release/quornchess}")
[ -x "$QC" ] || { echo "build quornchess first (make release)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "[Tag%d \"value %d\"]\n", i, i; print ""; print "1. e4 *" }' > tags.pgn
awk 'BEGIN { printf "1. e4 e5 {"; for (i = 0; i < 200000; i++) printf "line %d\n", i; print "} 2. d4 *" }' > comment.pgn
printf '1. e4 *\n' > small.pgn

best() {  # file: fastest of three loads, in seconds
    local best=999 start end t
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        printf 'pgnload %s\nquit\n' "$1" | "$QC" > /dev/null
        end=$(date +%s.%N)
        t=$(echo "$end - $start" | bc -l)
        if (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
    done
    echo "$best"
}
base=$(best small.pgn)
for f in tags.pgn comment.pgn; do
    printf '%-12s %8.3f s a load (%s bytes)\n' "$f" "$(echo "$(best "$f") - $base" | bc -l)" "$(stat -c %s "$f")"
done
