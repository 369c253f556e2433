#!/usr/bin/env bash
# Runs quornchess of the device build (under the emulator) and of the desktop
# build with the same arguments and fails unless both print the same, times
# aside: the bench's node counts are the search's signature, perft's the
# move generator's, so a 32-bit or byte-order fault shows as a difference.
# Usage: matches_desktop.sh DEVICE_BUILD DESKTOP_BUILD ARGUMENTS...
set -euo pipefail
device=$(cd "$1" && pwd)
desktop=$(cd "$2" && pwd)
shift 2
if [ ! -x "$desktop/quornchess" ]; then
    echo "no desktop quornchess in $desktop: build it first (make release)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$desktop/quornchess" "$@" | grep -v -E '^(Time|Nodes/second):' > "$work/desktop"
"$device/quornchess" "$@" | grep -v -E '^(Time|Nodes/second):' > "$work/device"
# Both must have counted something: two empty outputs are no agreement.
if ! grep -q -E '^(Nodes searched|Nodes): [1-9]' "$work/desktop"; then
    echo "the desktop build printed no node total for: $*" >&2
    cat "$work/desktop" >&2
    exit 1
fi
if ! diff -u "$work/desktop" "$work/device"; then
    echo "the device build differs from the desktop build for: $*" >&2
    exit 1
fi
grep -E '^(Nodes searched|Nodes):' "$work/device"
