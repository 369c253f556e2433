#!/usr/bin/env bash
# Perft speed of quornchess against Debian's stockfish on one thread, on the
# initial position to depth 6 and Kiwipete to depth 5. Stockfish is only a
# black-box reference: it is installed here, not by scripts/setup.
set -euo pipefail
cd "$(dirname "$0")/.."
QC=${QC:-build/release/quornchess}
[ -x "$QC" ] || { echo "build quornchess first (make release)" >&2; exit 1; }

export PATH="$PATH:/usr/games"
if ! command -v stockfish >/dev/null 2>&1; then
    root=(); [ "$(id -u)" -eq 0 ] || root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${root[@]}" apt-get install -y -q stockfish >/dev/null 2>&1 ||
        { "${root[@]}" apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive "${root[@]}" apt-get install -y -q stockfish >/dev/null; }
fi

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

KIWIPETE="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"

ours() {  # depth, fen...
    local depth=$1; shift
    "$QC" perft "$depth" "$@" | awk '/^Nodes:/ {n=$2} /^Nodes\/second:/ {print n, $2}'
}

stockfish_seconds() {  # depth, position command: wall time of one run
    local start end
    start=$(date +%s.%N)
    printf 'setoption name Threads value 1\n%s\ngo perft %s\nquit\n' "$2" "$1" | stockfish > "$tmp"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.6f\n", b - a}'
}

theirs() {  # depth, position command
    # Stockfish prints no speed for perft: time the run and take off the
    # time of a depth-1 run, which is its start-up.
    local full base nodes
    base=$(stockfish_seconds 1 "$2")
    full=$(stockfish_seconds "$1" "$2")
    nodes=$(awk '/^Nodes searched:/ {print $3}' "$tmp")
    awk -v n="$nodes" -v a="$base" -v b="$full" 'BEGIN {printf "%s %.0f\n", n, n / (b - a)}'
}

report() {  # name, our "nodes nps", their "nodes nps"
    read -r on onps <<<"$2"
    read -r tn tnps <<<"$3"
    [ "$on" = "$tn" ] || echo "  warning: node counts differ ($on against $tn)"
    awk -v name="$1" -v n="$on" -v a="$onps" -v b="$tnps" 'BEGIN {
        printf "%-22s nodes %11s  quornchess %6.1f M/s  stockfish %6.1f M/s  fraction %.2f\n", name, n, a / 1e6, b / 1e6, a / b }'
}

report "initial, depth 6" "$(ours 6)" "$(theirs 6 'position startpos')"
report "kiwipete, depth 5" "$(ours 5 $KIWIPETE)" "$(theirs 5 "position fen $KIWIPETE 0 1")"
