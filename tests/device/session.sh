#!/usr/bin/env bash
# A headless session of the device quornpad under the emulator, beside the
# same session of the desktop build.
#   session.sh screenshot DEVICE DESKTOP SOURCE: both play 1. e4 (and the
#     computer's reply) and must leave the same picture, pixel for pixel.
#   session.sh devmem DEVICE DESKTOP SOURCE: the device build, not made with
#     the device option, must never open /dev/mem, not even when its
#     settings change the processor clock; the emulator's system-call trace
#     is the evidence, and the program must not even hold the name.
set -euo pipefail
mode=$1
device=$(cd "$2" && pwd)
desktop=$(cd "$3" && pwd)
source=$(cd "$4" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A run directory as the card holds it. The fixed depth and the book turned
# off make the computer's reply the same on every machine; 300 MHz makes the
# program write the clock registers at start and again at its exit.
prepare() {
    mkdir -p "$1"
    cp -r "$source/data/." "$1/"
    printf 'chess_game_mode=0\nchess_search_depth=4\nchess_book=0\npsp_cpu_clock=300\n' > "$1/quornpad.cfg"
}

# Runs one build's quornpad on the session script in its run directory.
play() {
    (cd "$2" && SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT="$here/play_e4.txt" timeout 300 "$1/quornpad")
}

case "$mode" in
screenshot)
    if [ ! -x "$desktop/quornpad" ]; then
        echo "no desktop quornpad in $desktop: build it first (make release)" >&2
        exit 1
    fi
    prepare "$work/desktop"
    prepare "$work/device"
    play "$desktop" "$work/desktop"
    play "$device" "$work/device"
    python3 "$here/same_pixels.py" "$work/desktop/after_e4.png" "$work/device/after_e4.png"
    echo "the device build's screenshot after 1. e4 equals the desktop build's"
    ;;
devmem)
    # First the program itself: one that holds the name is never started
    # here, for opening /dev/mem on this machine is what must not happen.
    if grep -a -q '/dev/mem' "$device/quornpad.mipsel"; then
        echo "the device build holds the name /dev/mem though it was built without the device option" >&2
        exit 1
    fi
    prepare "$work/device"
    QEMU_STRACE=1 QEMU_LOG_FILENAME="$work/trace" play "$device" "$work/device"
    # The trace must show the program's opens at all, or its silence on
    # /dev/mem would prove nothing.
    if ! grep -q 'open.*"\./quornpad\.cfg"' "$work/trace"; then
        echo "the system-call trace shows no open of quornpad.cfg; it cannot be trusted" >&2
        exit 1
    fi
    if grep '/dev/mem' "$work/trace"; then
        echo "the device build opened /dev/mem under the emulator" >&2
        exit 1
    fi
    echo "$(grep -c 'open' "$work/trace") opens traced, none of /dev/mem"
    ;;
*)
    echo "usage: session.sh screenshot|devmem DEVICE DESKTOP SOURCE" >&2
    exit 2
    ;;
esac
