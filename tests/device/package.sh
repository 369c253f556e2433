#!/usr/bin/env bash
# The card's package, laid out by scripts/dist-device from the device build
# itself (whose programs use the simulated registers, so it may run here):
# every file the card needs is in it, and quornpad started the way its
# start script starts it, on the package's own libraries and loader and
# nothing of the sysroot, plays the device session's 1. e4 to the same
# picture as the desktop build.
# Usage: package.sh DEVICE_BUILD DESKTOP_BUILD SOURCE
set -euo pipefail
device=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
source=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$source/scripts/dist-device" "$device" "$device" "$work" > /dev/null
folder=$work/quorn
for item in quornpad quornchess quornpad.sh README-device.txt lib/ld.so.1 data/book.dat data/help.txt \
            data/skins/default/skin.cfg data/graphics/default/keys.png data/save data/scr; do
    if [ ! -e "$folder/$item" ]; then
        echo "the package has no $item" >&2
        exit 1
    fi
done
for dir in save scr; do
    if [ -n "$(ls -A "$folder/data/$dir")" ]; then
        echo "the package's data/$dir is not empty" >&2
        exit 1
    fi
done
cmp "$device/book.dat" "$folder/data/book.dat"
# The archive holds the folder, file for file.
diff <(cd "$work" && find quorn -type f | sort) \
     <(python3 -c 'import sys, zipfile; print("\n".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$work/quorn.zip")

# The start script's command, under the emulator, with the dummy display in
# place of the card's framebuffer.
command=$(sed -n 's/^.*exec \(\.\.\/lib\/ld\.so\.1 .*\)$/\1/p' "$folder/quornpad.sh")
if [ -z "$command" ]; then
    echo "the start script starts no program through the package's loader" >&2
    exit 1
fi
for build in desktop package; do
    mkdir -p "$work/$build"
    cp -r "$folder/data/." "$work/$build/"
    printf 'chess_game_mode=0\nchess_search_depth=4\nchess_book=0\n' > "$work/$build/quornpad.cfg"
done
export SDL_VIDEODRIVER=dummy QUORNPAD_SCRIPT="$source/tests/device/play_e4.txt"
(cd "$work/desktop" && "$desktop/quornpad")
# The run directory sits where the package's data/ does, so that the
# command's ../lib and ../quornpad name the package's files.
mv "$work/package" "$folder/run"
# shellcheck disable=SC2086
(cd "$folder/run" && qemu-mipsel $command)
python3 "$source/tests/device/same_pixels.py" "$work/desktop/after_e4.png" "$folder/run/after_e4.png"
echo "the package plays 1. e4 on its own libraries as the desktop build does"
