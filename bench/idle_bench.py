#!/usr/bin/env python3
"""How often quornpad wakes up and how much processor it takes while it waits
for a button, screen by screen, in a real window (Xvfb, no window manager).

    idle_bench.py BUILD_DIR [SECONDS]

For each screen it prints the voluntary context switches a second of the
program's thread (each one a wake-up from a sleep) and its share of one core.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "ui"))
import real_window  # noqa: E402  (its reader of the X screen)
TICKS = os.sysconf("SC_CLK_TCK")


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def switches(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def measure(pid, seconds):
    s0, c0, t0 = switches(pid), cpu_ticks(pid), time.time()
    time.sleep(seconds)
    s1, c1, t1 = switches(pid), cpu_ticks(pid), time.time()
    span = t1 - t0
    return (s1 - s0) / span, 100.0 * (c1 - c0) / TICKS / span


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    quornpad = os.path.abspath(os.path.join(sys.argv[1], "quornpad"))
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            print("Xvfb did not start")
            return 1
        number += chunk
    display = ":" + number.decode().strip()
    run = tempfile.mkdtemp(prefix="quornpad_idle_")
    program = None
    try:
        shutil.copytree(os.path.join(SOURCE, "data"), run, dirs_exist_ok=True)
        with open(os.path.join(run, "save", "example.pgn"), "w") as f:
            f.write('[Event "?"]\n[Result "*"]\n\n1. e4 *\n')  # something for the browser to list
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
        for name in ("QUORNPAD_SCALE", "QUORNPAD_SCRIPT"):
            env.pop(name, None)
        program = subprocess.Popen([quornpad], cwd=run, env=env)

        def xdotool(*args):
            return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True,
                                  timeout=60).stdout

        # IDLE_BENCH_SHOTS=DIR keeps a picture of each screen measured, to
        # check that the keys reached it.
        shots = os.environ.get("IDLE_BENCH_SHOTS")
        grabber = real_window.Screen(display) if shots else None
        window = None
        end = time.time() + 30
        while not window and time.time() < end:
            found = xdotool("search", "--name", "^Quorn Chess$").split()
            window = found[0] if found else None
            time.sleep(0.05)
        if not window:
            print("no window")
            return 1
        xdotool("windowfocus", "--sync", window)
        rows = []

        def screen(name, *keys, settle=0.7):
            for k in keys:
                xdotool("key", "--delay", "250", *k.split())
            time.sleep(settle)
            if shots:
                write_png(os.path.join(shots, name.replace(" ", "_") + ".png"), grabber.grab(0, 0, 800, 480))
            rate, share = measure(program.pid, seconds)
            rows.append((name, rate, share))

        # The splash lasts about five seconds: measure inside it.
        rows.append(("splash",) + measure(program.pid, min(seconds, 3.0)))
        screen("menu", "Alt_L")
        screen("game screen", "Escape")
        # The menu comes back on the item it was left at, "Back to game".
        screen("help", "Escape", "Up " * 5 + "Alt_L")
        screen("menu keyboard", "Escape", "Return")
        screen("file browser", "Return", "Down " * 3 + "Alt_L")
        print("%-14s %12s %10s" % ("screen", "wake-ups/s", "CPU %"))
        for name, rate, share in rows:
            print("%-14s %12.1f %10.2f" % (name, rate, share))
        return 0
    finally:
        if program:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(run, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
