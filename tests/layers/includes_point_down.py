#!/usr/bin/env python3
"""Fails, naming file and line, on any include of a layer's header from a
layer that may not see it. The layers and what lies below each are read from
LAYERS at the top of the tree."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    below = {}
    with open(path) as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, _, rest = line.partition(':')
            below[name.strip()] = rest.split()
    for name, direct in below.items():
        for d in direct:
            if d not in below:
                sys.exit(f"LAYERS: {name} builds on {d}, which is not a layer")
    return below


def visible(below, layer, seen=None):
    """The layer itself and everything beneath it."""
    seen = set() if seen is None else seen
    if layer in seen:
        sys.exit(f"LAYERS: {layer} lies below itself")
    seen.add(layer)
    result = {layer}
    for d in below[layer]:
        result |= visible(below, d, set(seen))
    return result


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    below = read_layers(os.path.join(root, 'LAYERS'))
    folders = {e for e in os.listdir(root) if os.path.isdir(os.path.join(root, e)) and not e.startswith('.')}
    faults = []
    for layer in below:
        allowed = visible(below, layer)
        top = os.path.join(root, layer)
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp', '.l')):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, errors='replace') as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m:
                            continue
                        target = m.group(1).split('/')[0]
                        if target in folders and target not in allowed:
                            where = target if target in below else 'no layer'
                            faults.append(f"{os.path.relpath(path, root)}:{number}: includes {m.group(1)} "
                                          f"({where}), which {layer} may not see")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes point up or out of the layers")
        return 1
    print(f"every include of {', '.join(below)} points down")
    return 0


if __name__ == '__main__':
    sys.exit(main())
