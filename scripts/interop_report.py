#!/usr/bin/env python3
"""What make interop reads back from the real clients.

games DIR N [BASE INC]: the results of a match in DIR (xboard's PGN and debug log):
the score of quornchess, every loss on time, illegal move, crash or ignored
move (each fails the match), and the largest share of its remaining clock
that one move of quornchess used.

latency ENGINE: how long quornchess takes to answer ?, stop and isready
in the middle of a search.
"""
import os
import re
import select
import subprocess
import sys
import time

ENGINE_NAME = "Quorn Chess"
FAULTS = [
    (re.compile(r"illegal|invalid move|Forfeit", re.I), "illegal move"),
    (re.compile(r"exits|disconnect|crash|terminated", re.I), "crash"),
]


def read_games(path):
    games = []
    if not os.path.exists(path):
        return games
    text = open(path, encoding="latin-1").read()
    for block in re.split(r"\n(?=\[Event )", text):
        tags = dict(re.findall(r'^\[(\w+) "([^"]*)"\]', block, re.M))
        if not tags:
            continue
        ending = re.search(r"\{([^{}]*)\}\s*(1-0|0-1|1/2-1/2|\*)\s*$", block.strip())
        tags["comment"] = ending.group(1) if ending else ""
        games.append(tags)
    return games


def clock_shares(debug_path):
    """Largest share of the clock one move of the first engine used, and
    the time it used in all with the number of its moves."""
    worst, sent_at, left = 0.0, None, None
    used, moves = 0, 0
    if not os.path.exists(debug_path):
        return worst, used, moves
    for line in open(debug_path, encoding="latin-1"):
        m = re.match(r"(\d+) ([<>])first : (.*)", line)
        if not m:
            continue
        stamp, direction, text = int(m.group(1)), m.group(2), m.group(3).strip()
        if direction == ">":
            t = re.match(r"time (\d+)", text)
            if t:
                left = int(t.group(1)) * 10  # ms
            elif re.match(r"(go|[a-h][1-8][a-h][1-8][qrbn]?|usermove .*)$", text):
                sent_at = stamp
        elif text.startswith("move ") and sent_at is not None and left:
            worst = max(worst, (stamp - sent_at) / left)
            used += stamp - sent_at
            moves += 1
            sent_at = None
    return worst, used, moves


def report_games(directory, expected, base=None, increment=0.0):
    games = read_games(os.path.join(directory, "games.pgn"))
    score, faults = 0.0, []
    for i, g in enumerate(games, 1):
        white = g.get("White", "")
        ours = white.startswith(ENGINE_NAME)
        result = g.get("Result", "*")
        points = {"1-0": 1.0, "0-1": 0.0, "1/2-1/2": 0.5}.get(result)
        mine = None if points is None else (points if ours else 1.0 - points)
        if mine is not None:
            score += mine
        comment = g.get("comment", "")
        print(f"  game {i}: {white} - {g.get('Black', '')} {result} {{{comment}}}")
        if mine is None:
            faults.append(f"game {i}: no result")
            continue
        # The opponent winning on time is quornchess's flag (a draw when the
        # opponent has a bare king); quornchess winning on time is not.
        opponent = "Black" if ours else "White"
        if re.search(opponent + r" wins on time", comment):
            faults.append(f"game {i}: loss on time: {comment}")
            continue
        for pattern, kind in FAULTS:
            if pattern.search(comment) and mine < 1.0:
                faults.append(f"game {i}: {kind}: {comment}")
                break
    debug = os.path.join(directory, "xboard.debug")
    if os.path.exists(debug):
        for line in open(debug, encoding="latin-1"):
            if re.search(r"Ignoring (move out of turn|extra move) by first|Ignoring extra move from first", line):
                faults.append("ignored move: " + line.strip())
            elif re.search(r"<first : Illegal move", line):
                faults.append("quornchess refused a move: " + line.strip())
    if len(games) < expected:
        faults.append(f"{expected - len(games)} of {expected} games not played")
    share, used, moves = clock_shares(debug)
    print(f"  score {score:g} of {len(games)}; largest share of the clock one move used: {share:.0%}")
    if base and games:
        # What the games gave: the base time of each and an increment a move.
        given = base * len(games) + increment * moves
        print(f"  clock used in all: {used / 1000:.1f} s of {given:.1f} s given ({used / 1000 / given:.0%})")
    for f in faults:
        print("  FAULT " + f)
    return 1 if faults else 0


class Peer:
    def __init__(self, engine):
        self.p = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.pending = b""

    def send(self, line):
        self.p.stdin.write((line + "\n").encode())
        self.p.stdin.flush()

    def wait_for(self, prefix, timeout=30.0):
        end = time.monotonic() + timeout
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                if line.decode().startswith(prefix):
                    return time.monotonic()
            remaining = end - time.monotonic()
            if remaining <= 0 or not select.select([self.p.stdout], [], [], remaining)[0]:
                raise RuntimeError(f"no {prefix!r} line")
            chunk = os.read(self.p.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError(f"end of output before {prefix!r}")
            self.pending += chunk

    def close(self):
        self.send("quit")
        self.p.wait(timeout=10)


def answer_ms(peer, command, reply):
    sent = time.monotonic()
    peer.send(command)
    return (peer.wait_for(reply) - sent) * 1000.0


def report_latency(engine):
    worst = {}
    for _ in range(5):
        x = Peer(engine)
        x.send("xboard\nprotover 2\nnew\npost\nst 100")
        x.send("go")
        x.wait_for("4")  # a thinking line of depth 4 or more: the search is under way
        time.sleep(0.5)
        worst["?"] = max(worst.get("?", 0), answer_ms(x, "?", "move "))
        x.close()
        u = Peer(engine)
        u.send("uci")
        u.wait_for("uciok")
        u.send("position startpos moves e2e4\ngo infinite")
        time.sleep(0.5)
        worst["isready"] = max(worst.get("isready", 0), answer_ms(u, "isready", "readyok"))
        worst["stop"] = max(worst.get("stop", 0), answer_ms(u, "stop", "bestmove "))
        u.close()
    failed = 0
    for command, ms in worst.items():
        print(f"  answer to {command} during a search: at most {ms:.1f} ms of 5 tries")
        failed |= ms >= 10.0
    return 1 if failed else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "games":
        base = float(sys.argv[4]) if len(sys.argv) > 4 else None
        increment = float(sys.argv[5]) if len(sys.argv) > 5 else 0.0
        return report_games(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0, base, increment)
    if len(sys.argv) == 3 and sys.argv[1] == "latency":
        print("== answers during a search")
        return report_latency(sys.argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
