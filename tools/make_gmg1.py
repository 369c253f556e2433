#!/usr/bin/env python3
"""Builds data/TEST/GMG1.epd: middlegame positions from master games.

For each chosen game the moves up to a fixed ply are played in quornchess,
which writes the position with its EPD save command; the move the master
played next becomes the bm operation, and the id names the game.

    python3 tools/make_gmg1.py [build/release/quornchess]
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MASTERS = os.path.join(ROOT, "..", "shared", "data", "pgn", "masters")
# (file below the masters folder, game number in the file counting from 1, plies played)
GAMES = [
    ("hlotze_pgn2tex/Capablanca.pgn", 1, 24),
    ("hlotze_pgn2tex/Capablanca.pgn", 40, 30),
    ("hlotze_pgn2tex/Capablanca.pgn", 120, 22),
    ("hlotze_pgn2tex/London1851.pgn", 3, 20),
    ("hlotze_pgn2tex/London1851.pgn", 50, 28),
    ("hlotze_pgn2tex/Tarrasch7games.pgn", 2, 26),
    ("hlotze_pgn2tex/Philidor.pgn", 4, 18),
    ("fsmosca_pgnhelper/candidates_zurich_1953.PGN", 5, 32),
    ("fsmosca_pgnhelper/candidates_zurich_1953.PGN", 77, 25),
    ("fsmosca_pgnhelper/interzonal_1970_palma_de_mallorca.pgn", 10, 30),
    ("fsmosca_pgnhelper/interzonal_1970_palma_de_mallorca.pgn", 101, 35),
    ("ianrastall_PgnTours/18860111-18860329-world-ch01.pgn", 4, 27),
    ("ianrastall_PgnTours/19070126-19070406-world-ch07.pgn", 6, 40),
    ("fsmosca_pgnhelper/wchcand22.pgn", 12, 34),
    ("fsmosca_pgnhelper/sinqcup21.pgn", 20, 29),
    ("fsmosca_pgnhelper/norway_chess_2021_classical.pgn", 7, 36),
    ("hlotze_pgn2tex/tatamast22.pgn", 30, 31),
    ("fsmosca_chess-artist/iommast19.pgn", 100, 44),
    ("ianrastall_PgnTours/20241125-20241212-world-ch-ding-gukesh.pgn", 3, 38),
    ("ianrastall_PgnTours/20250526-20250606-13th-norway-chess-2025.pgn", 9, 50),
]


def games(path):
    text = open(path, encoding="latin-1").read()
    return re.split(r"\n(?=\[Event )", text)


def movetext(game):
    body = "\n".join(l for l in game.splitlines() if not l.startswith("["))
    body = re.sub(r"\{[^}]*\}", " ", body)
    while re.search(r"\([^()]*\)", body):
        body = re.sub(r"\([^()]*\)", " ", body)
    body = re.sub(r";[^\n]*", " ", body)
    tokens = []
    for t in body.split():
        t = re.sub(r"^\d+\.+", "", t)
        if not t or t.startswith("$") or t in ("1-0", "0-1", "1/2-1/2", "*"):
            continue
        tokens.append(t)
    return tokens


def tag(game, name):
    m = re.search(r'^\[%s "([^"]*)"\]' % name, game, re.M)
    return m.group(1) if m else "?"


def surname(name):
    return re.sub(r"[^\w-]", "", re.split(r"[ ,]", name.strip())[0])


def main():
    engine = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "quornchess")
    out = os.path.join(ROOT, "data", "TEST", "GMG1.epd")
    lines = []
    with tempfile.TemporaryDirectory() as tmp:
        for n, (name, number, plies) in enumerate(GAMES, 1):
            game = games(os.path.join(MASTERS, name))[number - 1]
            moves = movetext(game)
            script = ["force"] + moves[:plies] + ["save position.epd", "quit"]
            run = subprocess.run([engine], input="\n".join(script) + "\n", cwd=tmp, capture_output=True, text=True)
            if "Illegal" in run.stdout:
                sys.exit("%s game %d: %s" % (name, number, run.stdout))
            with open(os.path.join(tmp, "position.epd")) as f:
                fields = f.read().split(" bm ")[0]
            os.remove(os.path.join(tmp, "position.epd"))
            best = moves[plies].rstrip("!?")
            source = "%s-%s %s" % (surname(tag(game, "White")), surname(tag(game, "Black")), tag(game, "Date")[:4])
            line = '%s bm %s; id "GMG1.%03d"; c0 "%s";' % (fields, best, n, source)
            # The reader takes lines of at most 126 characters.
            if len(line) > 126:
                line = '%s bm %s; id "GMG1.%03d";' % (fields, best, n)
            lines.append(line + "\n")
    with open(out, "w") as f:
        f.writelines(lines)
    print("%d positions written to %s" % (len(lines), out))


if __name__ == "__main__":
    main()
