#!/usr/bin/env python3
"""The tuner's command line: it stops with an error, and writes no weights,
when a game file cannot be read or the games give it nothing to tune on, and
writes the weight list when they do."""
import os
import subprocess
import sys
import tempfile

# The fixture, then the command that runs the tuner (an emulator first in a
# cross build).
fixture, tune = sys.argv[1], sys.argv[2:]
failures = []

with tempfile.TemporaryDirectory() as tmp:
    empty = os.path.join(tmp, "empty.pgn")
    open(empty, "w").close()
    cases = [
        ("a file that is not there", [os.path.join(tmp, "missing.pgn")], 1,
         "tune: cannot open " + os.path.join(tmp, "missing.pgn")),
        ("a readable file among them that is not there", [fixture, os.path.join(tmp, "missing.pgn")], 1,
         "tune: cannot open " + os.path.join(tmp, "missing.pgn")),
        ("a file without games", [empty], 1, "tune: the games hold no positions to tune on"),
        # Its games end within the eight plies skipped from each game's start.
        ("games shorter than the opening skipped", [fixture], 1, "tune: the games hold no positions to tune on"),
        ("an option taken for a file", ["-h"], 1, "tune: cannot open -h"),
        ("games to tune on", ["-skip", "0", fixture], 0, None),
    ]
    for name, files, want_rc, want_error in cases:
        out = os.path.join(tmp, "weights.txt")
        if os.path.exists(out):
            os.remove(out)
        r = subprocess.run(tune + ["-iterations", "5", "-rounds", "1", "-out", out] + files,
                           capture_output=True, text=True, timeout=120)
        if r.returncode != want_rc:
            failures.append(f"{name}: exit {r.returncode}, want {want_rc}\n{r.stderr}")
        if want_error is not None:
            if want_error not in r.stderr.splitlines():
                failures.append(f"{name}: stderr lacks {want_error!r}:\n{r.stderr}")
            if os.path.exists(out):
                failures.append(f"{name}: wrote {out}")
        elif not os.path.exists(out) or "#define EVAL_WEIGHT_VALUES" not in open(out).read():
            failures.append(f"{name}: no weight list written")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
