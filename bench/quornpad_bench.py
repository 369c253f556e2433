#!/usr/bin/env python3
"""quornpad's speed as a user feels it:
- start to the first drawn screen (the splash): the time until the pad is
  first read, measured as the run of a session whose script ends at once;
- one repaint of the game screen (repaint_bench);
- the thinking sign's cost on bench's node rate (thinking_bench);
- processor use while waiting for a button, with SDL's dummy driver and, when
  Xvfb is installed, in a real X window.

    bench/quornpad_bench.py [BUILD_DIR]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
quornpad = os.path.join(build, "quornpad")
run = tempfile.mkdtemp(prefix="quornpad_bench_")
shutil.copytree(os.path.join(source, "data"), run, dirs_exist_ok=True)
with open(os.path.join(run, "quit.txt"), "w") as f:
    f.write("quit\n")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu(env, label):
    p = subprocess.Popen([quornpad], cwd=run, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(7)  # past the five seconds of the splash, onto the board
        before, t0 = cpu_seconds(p.pid), time.time()
        time.sleep(10)
        used, spent = cpu_seconds(p.pid) - before, time.time() - t0
        print("waiting for a button (%s): %.2f%% of one processor" % (label, 100 * used / spent))
    finally:
        p.kill()
        p.wait()


env = dict(os.environ, SDL_VIDEODRIVER="dummy", QUORNPAD_SCRIPT="quit.txt")
times = []
for _ in range(20):
    t0 = time.perf_counter()
    subprocess.run([quornpad], cwd=run, env=env, check=True)
    times.append(time.perf_counter() - t0)
print("start to first drawn screen (and out again): median %.1f ms, best %.1f ms"
      % (1000 * statistics.median(times), 1000 * min(times)))

subprocess.run([os.path.join(build, "repaint_bench")], cwd=run, check=True)
subprocess.run([os.path.join(build, "thinking_bench")], cwd=run, check=True)

env = dict(os.environ, SDL_VIDEODRIVER="dummy")
env.pop("QUORNPAD_SCRIPT", None)
idle_cpu(env, "dummy driver")
if shutil.which("Xvfb"):
    xvfb = subprocess.Popen(["Xvfb", ":93", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        idle_cpu(dict(env, SDL_VIDEODRIVER="x11", DISPLAY=":93"), "X11 window under Xvfb")
    finally:
        xvfb.terminate()
        xvfb.wait()
shutil.rmtree(run, ignore_errors=True)
