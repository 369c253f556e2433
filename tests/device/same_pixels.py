#!/usr/bin/env python3
"""Exits 0 when two PNG files hold the same picture, pixel for pixel.

The decoder is written out here (the standard library has none) so that the
comparison does not trust the library that wrote the files: two builds may
compress or filter the same picture differently and still show the same.
Reads the non-interlaced 8-bit greyscale, RGB and RGBA files that screenshot
writers make. Usage: same_pixels.py A.png B.png
"""
import struct
import sys
import zlib

CHANNELS = {0: 1, 2: 3, 6: 4}


def decode(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]:
            raise ValueError(f"{path}: bad checksum in chunk {kind!r}")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace} not read here")
    bpp = CHANNELS[colour]
    stride = width * bpp
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = prev[i]
            corner = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError(f"{path}: unknown filter {kind} in row {y}")
        rows.append(bytes(row))
        prev = row
    return (width, height, colour), rows


def main():
    a_form, a_rows = decode(sys.argv[1])
    b_form, b_rows = decode(sys.argv[2])
    if a_form != b_form:
        print(f"different sizes or colour types: {a_form} and {b_form}")
        return 1
    for y, (a, b) in enumerate(zip(a_rows, b_rows)):
        if a != b:
            bpp = CHANNELS[a_form[2]]
            x = next(i for i in range(len(a)) if a[i] != b[i]) // bpp
            print(f"first difference at x={x}, y={y}: {a[x * bpp:(x + 1) * bpp].hex()} and {b[x * bpp:(x + 1) * bpp].hex()}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
