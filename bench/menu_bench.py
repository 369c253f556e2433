#!/usr/bin/env python3
"""The handheld program's size and the menu's speed:
- resident memory at its peak during a game with the shipped book loaded:
  the computer plays both sides (search depth 5, book on random) for a while
  of the script's virtual clock;
- start to the menu: the run of a session that leaves the splash and ends as
  soon as the menu has been drawn once;
- one repaint of the menu (menu_bench).

    bench/menu_bench.py [BUILD_DIR]
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
quornpad = os.path.join(build, "quornpad")
run = tempfile.mkdtemp(prefix="quornpad_menu_bench_")
shutil.copytree(os.path.join(source, "data"), run, dirs_exist_ok=True)
book = os.path.join(build, "book.dat")
if not os.path.exists(book):
    sys.exit("menu_bench: %s is missing (the release build compiles it)" % book)
shutil.copy(book, run)


def tap(names, times=1):
    return "press %s\nwait 30\nrelease %s\nwait 200\n" % (names, names) * times


def script(name, text):
    with open(os.path.join(run, name), "w") as f:
        f.write(text)


# The menu opens on "Back to game": up to the game mode, CPU vs CPU, down to
# the search depth, 5, and back to the game for 20 s of the script's clock
# (a whole game, usually).
script("game.txt", tap("ALT") + tap("UP", 15) + tap("RIGHT", 2) + tap("DOWN", 5) + tap("RIGHT", 5) + tap("ESC") +
       "wait 20000\nshot game.png\nquit\n")
script("menu.txt", tap("ALT") + "wait 1\nquit\n")
env = dict(os.environ, SDL_VIDEODRIVER="dummy")

t0 = time.perf_counter()
result = subprocess.run(["/usr/bin/time", "-v", quornpad], cwd=run, env=dict(env, QUORNPAD_SCRIPT="game.txt"),
                        capture_output=True, text=True, check=True)
spent = time.perf_counter() - t0
peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
print("peak resident memory in a computer-against-computer game with the book: %.1f MB (%d kB), %.1f s"
      % (peak / 1024, peak, spent))

times = []
for _ in range(20):
    t0 = time.perf_counter()
    subprocess.run([quornpad], cwd=run, env=dict(env, QUORNPAD_SCRIPT="menu.txt"), check=True)
    times.append(time.perf_counter() - t0)
print("start to the menu (and out again): median %.1f ms, best %.1f ms"
      % (1000 * statistics.median(times), 1000 * min(times)))

subprocess.run([os.path.join(build, "menu_bench")], cwd=run, check=True)
shutil.rmtree(run, ignore_errors=True)
