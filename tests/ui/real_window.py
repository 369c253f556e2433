#!/usr/bin/env python3
"""quornpad in a real window, as a user sees it: under an X server without a
screen (Xvfb), Esc leaves the menu it opens on, keys typed with xdotool play
1. e4, the picture is read back from the X server, the program sleeps while
nothing is pressed and still answers a key at once, and closing the window
ends the program with status 0. SIGINT and SIGTERM end it with status 0 as
well, and without an X server it says so and ends with status 1.

    real_window.py QUORNPAD SOURCE_DIR
"""
import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCALE = 2  # the desktop default
SQUARE = 30 * SCALE
BOARD_X = 80 * SCALE


def fail(message):
    print("real_window: FAIL: " + message, flush=True)
    sys.exit(1)


def note(message):
    print("real_window: " + message, flush=True)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Screen:
    """Reads rectangles of the X screen through Xlib."""

    def __init__(self, display_name):
        path = ctypes.util.find_library("X11")
        if not path:
            fail("libX11 is missing (scripts/setup installs libx11-6)")
        self.x = ctypes.CDLL(path)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        # The server may still be settling when it has told its number.
        end = time.time() + 20
        self.display = self.x.XOpenDisplay(display_name.encode())
        while not self.display and time.time() < end:
            time.sleep(0.1)
            self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            fail("cannot open X display " + display_name)
        self.root = self.x.XDefaultRootWindow(self.display)

    def grab_raw(self, x, y, w, h):
        """The pixels as bytes, quick enough to look at in a tight loop."""
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            fail("XGetImage failed")
        im = image.contents
        raw = ctypes.string_at(im.data, im.bytes_per_line * h)
        self.x.XFree(im.data)
        self.x.XFree(image)
        return raw

    def grab(self, x, y, w, h):
        """Rows of (r, g, b) tuples."""
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            fail("XGetImage failed")
        im = image.contents
        if im.bits_per_pixel != 32:
            fail("expected a 32-bit X screen, got %d bits" % im.bits_per_pixel)
        raw = ctypes.string_at(im.data, im.bytes_per_line * h)
        rows = []
        for j in range(h):
            line = raw[j * im.bytes_per_line: j * im.bytes_per_line + 4 * w]
            rows.append(tuple((line[4 * i + 2], line[4 * i + 1], line[4 * i]) for i in range(w)))
        self.x.XFree(im.data)
        self.x.XFree(image)
        return rows

    def close_window(self, window):
        """What a window manager sends when the user closes the window."""
        protocols = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        delete = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = protocols
        event.xclient.format = 32
        event.xclient.l[0] = delete
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)


def wait_for(what, condition, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def voluntary_switches(pid):
    """How often the program's thread has gone to sleep and been woken."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    fail("no voluntary_ctxt_switches for %d" % pid)


def free_display_number():
    """A display number no X server listens on."""
    for n in range(555, 700):
        if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
            return n
    fail("no free display number")


def check_without_x_server(quornpad, run):
    """SDL 1.2 would fall back to its text-mode driver and take the terminal."""
    for display in (":%d" % free_display_number(), None):
        env = dict(os.environ)
        for name in ("SDL_VIDEODRIVER", "QUORNPAD_SCRIPT", "DISPLAY"):
            env.pop(name, None)
        if display:
            env["DISPLAY"] = display
        try:
            done = subprocess.run([quornpad], cwd=run, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                  text=True, timeout=60)
        except subprocess.TimeoutExpired:
            fail("without an X server (DISPLAY=%s) quornpad did not end" % display)
        if done.returncode != 1 or "cannot open a display" not in done.stderr:
            fail("without an X server (DISPLAY=%s): status %d, %r" % (display, done.returncode, done.stderr))
    note("without an X server it says so and ends with status 1")


def check_signals(quornpad, run, env, xdotool_env):
    """Each signal, sent while the program sleeps on the splash screen."""
    for name, number in (("SIGINT", signal.SIGINT), ("SIGTERM", signal.SIGTERM)):
        program = subprocess.Popen([quornpad], cwd=run, env=env)
        try:
            def shown():
                if program.poll() is not None:
                    fail("quornpad ended with status %d before its window showed" % program.returncode)
                found = subprocess.run(["xdotool", "search", "--name", "^Quorn Chess$"], env=xdotool_env,
                                       capture_output=True, text=True, timeout=60).stdout.split()
                return found or None

            wait_for("the window", shown)
            program.send_signal(number)
            try:
                status = program.wait(timeout=20)
            except subprocess.TimeoutExpired:
                fail("%s did not end the program" % name)
            if status != 0:
                fail("%s ended the program with status %d" % (name, status))
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
    note("SIGINT and SIGTERM end it with status 0")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    quornpad, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            fail("%s is not installed: this test needs a real X server (scripts/setup installs xvfb and xdotool)"
                 % tool)

    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    program = None
    run = tempfile.mkdtemp(prefix="quornpad_window_")
    try:
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                fail("Xvfb did not start")
            number += chunk
        display = ":" + number.decode().strip()
        shutil.copytree(os.path.join(source, "data"), run, dirs_exist_ok=True)
        with open(os.path.join(run, "quornpad.cfg"), "w") as f:
            f.write("chess_search_depth=2\n")
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11")
        env.pop("QUORNPAD_SCALE", None)
        env.pop("QUORNPAD_SCRIPT", None)
        screen = Screen(display)
        program = subprocess.Popen([quornpad], cwd=run, env=env)

        def xdotool(*args):
            try:
                return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True,
                                      timeout=60).stdout
            except subprocess.TimeoutExpired:
                fail("xdotool %s did not finish" % " ".join(args))

        def window_shown():
            if program.poll() is not None:
                fail("quornpad ended with status %d before its window showed" % program.returncode)
            found = xdotool("search", "--name", "^Quorn Chess$").split()
            return int(found[0]) if found else None

        window = wait_for("the window", window_shown)
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", str(window)).split())
        if (geometry["WIDTH"], geometry["HEIGHT"]) != ("800", "480"):
            fail("window is %sx%s, not 800x480" % (geometry["WIDTH"], geometry["HEIGHT"]))
        left, top = int(geometry["X"]), int(geometry["Y"])

        def picture():
            return screen.grab(left, top, 800, 480)

        def square(rows, column, row):
            # The inside of a square, clear of the grid, cursor and last-move outlines.
            x0, y0 = BOARD_X + SQUARE * column + 4 * SCALE, SQUARE * row + 4 * SCALE
            return [r[x0:x0 + SQUARE - 8 * SCALE] for r in rows[y0:y0 + SQUARE - 8 * SCALE]]

        def stable():
            a = picture()
            time.sleep(0.2)
            return a if picture() == a else None

        note("window %d on display %s" % (window, display))
        splash = wait_for("the splash screen", stable)
        xdotool("windowfocus", "--sync", str(window))
        xdotool("key", "Alt_L")
        # The program opens on the menu; Esc leaves it for the board.
        menu = wait_for("the menu", lambda: (lambda p: p if p and p != splash else None)(stable()))
        xdotool("key", "Escape")
        board = wait_for("the board", lambda: (lambda p: p if p and p != menu else None)(stable()))
        pawn, empty = square(board, 4, 6), square(board, 4, 4)
        if pawn == empty:
            fail("no pawn to be seen on e2")

        # a1 to e2, pick the pawn, two rows up, put it down. No key follows
        # itself: a program slowed down by a busy machine may read two taps
        # of one key within 200 ms, and the second then counts as held.
        note("the board is up; playing e2e4")
        xdotool("key", "--delay", "300", "Right", "Up", "Right", "Down", "Right", "Up", "Right", "Alt_L",
                "Up", "Left", "Up", "Right", "Alt_L")

        def replied():
            p = stable()
            if not p or square(p, 4, 4) != pawn or square(p, 4, 6) != empty:
                return None
            changed = [(c, r) for r in range(4) for c in range(8) if square(p, c, r) != square(board, c, r)]
            return changed if len(changed) >= 2 else None

        changed = wait_for("the pawn on e4 and the computer's reply", replied)
        note("pawn on e4; the computer's reply changed squares %s" % changed)

        # Idle on the game screen: asleep until a key comes. The count is of
        # the times the program's thread went to sleep; polling in 10 ms
        # steps made about a thousand in ten seconds.
        before = voluntary_switches(program.pid)
        time.sleep(10)
        woken = voluntary_switches(program.pid) - before
        note("idle for 10 s on the game screen: %d voluntary context switches" % woken)
        if woken > 20:
            fail("the idle program woke %d times in 10 s (at most 20)" % woken)

        # Right moves the cursor one square: the board's picture changes.
        x0, y0 = left + BOARD_X, top
        cursor_before = screen.grab_raw(x0, y0, 8 * SQUARE, 8 * SQUARE)
        sent = time.time()
        xdotool("key", "Right")
        delivered = time.time()
        end = delivered + 20
        while screen.grab_raw(x0, y0, 8 * SQUARE, 8 * SQUARE) == cursor_before:
            if time.time() > end:
                fail("the key sent after the idle time did nothing")
        answered = time.time()
        note("the key after the idle time acted %.0f ms after xdotool delivered it (%.0f ms after it was sent)"
             % ((answered - delivered) * 1000, (answered - sent) * 1000))
        # The figure is meant to be a few milliseconds; the bound only catches
        # a program that no longer wakes for a key, not a busy machine.
        if answered - delivered > 2.0:
            fail("the key took %.0f ms to act" % ((answered - delivered) * 1000))

        screen.close_window(window)
        try:
            status = program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("closing the window did not end the program")
        program = None
        if status != 0:
            fail("closing the window ended the program with status %d" % status)
        note("closing the window ended the program with status 0")
        # The game in progress was kept for the next start: e4 and the reply.
        try:
            with open(os.path.join(run, "save", ".resume.pgn")) as f:
                kept = f.read()
        except OSError:
            fail("closing the window kept no game in save/.resume.pgn")
        moves = [w for w in kept.split("\n\n", 1)[1].split() if not w[0].isdigit()]
        if moves[:1] != ["e4"] or len(moves) != 3 or moves[-1] != "*":
            fail("the kept game is not e4 and the reply:\n" + kept)
        note("the game in progress was kept: " + " ".join(moves))
        check_signals(quornpad, run, env, env)
        check_without_x_server(quornpad, run)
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
