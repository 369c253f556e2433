#!/usr/bin/env python3
"""Win At Chess through the xboard protocol.

Drives one quornchess process: for each position of the suite it sends new,
st SECONDS, setboard and go, reads the engine's move, and asks "show game"
for the move's algebraic text to compare with the position's bm (or am)
moves. Prints every miss, then the number solved and the search speed.

usage: bench/wac.py [--seconds S] [--epd FILE] [--quornchess PATH] [--limit N]
"""
import argparse
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def normalise(san):
    return san.replace("+", "").replace("#", "").replace("=", "").replace("!", "").replace("?", "")


def parse_epd(line):
    fields = line.split()
    fen = " ".join(fields[:4]) + " 0 1"
    ops = " ".join(fields[4:])
    found = {}
    for op in ops.split(";"):
        op = op.strip()
        if not op:
            continue
        name, _, value = op.partition(" ")
        found[name] = value.strip().strip('"')
    return fen, found


class Engine:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.pings = 0

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def line(self):
        s = self.p.stdout.readline()
        if not s:
            raise RuntimeError("quornchess ended")
        return s.rstrip("\n")

    def sync(self):
        """Lines printed until the engine answers a ping."""
        self.pings += 1
        self.send("ping %d" % self.pings)
        lines = []
        while True:
            s = self.line()
            if s == "pong %d" % self.pings:
                return lines
            lines.append(s)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=int, default=1)
    ap.add_argument("--epd", default=os.path.join(ROOT, "tests", "fixtures", "epd", "wac.epd"))
    ap.add_argument("--quornchess", default=os.path.join(ROOT, "build", "release", "quornchess"))
    ap.add_argument("--limit", type=int, default=0)
    args = ap.parse_args()

    e = Engine(args.quornchess)
    e.send("xboard")
    e.send("protover 2")
    e.sync()
    e.send("post")
    positions = [l for l in open(args.epd) if l.strip()]
    if args.limit:
        positions = positions[: args.limit]
    solved = 0
    nodes_total = 0
    elapsed_total = 0.0
    for line in positions:
        fen, ops = parse_epd(line)
        e.send("new")
        e.send("st %d" % args.seconds)
        e.send("setboard " + fen)
        start = time.time()
        e.send("go")
        nodes = 0
        while True:
            s = e.line()
            m = re.match(r"^(\d+)[.+\-&] \S+ \d+ (\d+)\t", s)
            if m:
                nodes = int(m.group(2))
            if s.startswith("move "):
                break
        elapsed_total += time.time() - start
        nodes_total += nodes
        e.send("show game")
        shown = [s for s in e.sync() if s.strip()]
        san = shown[-1].split()[-1] if shown else "?"
        played = normalise(san)
        ok = True
        if "bm" in ops:
            ok = played in [normalise(b) for b in ops["bm"].split()]
        if "am" in ops:
            ok = ok and played not in [normalise(a) for a in ops["am"].split()]
        if ok:
            solved += 1
        else:
            print("%-10s played %-7s wanted %s" % (ops.get("id", "?"), san, ops.get("bm", "not " + ops.get("am", "?"))))
        sys.stdout.flush()
    e.send("quit")
    e.p.wait()
    print("\nSolved %d of %d at %d s a position" % (solved, len(positions), args.seconds))
    if elapsed_total > 0:
        print("Average time %.2f s, %.0f nodes/second (last thinking line's count)" %
              (elapsed_total / len(positions), nodes_total / elapsed_total))


if __name__ == "__main__":
    main()
