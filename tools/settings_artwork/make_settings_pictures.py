#!/usr/bin/env python3
"""Draws the about page's logo (136 x 136, shown at 68 x 68) and the developer
tools' download code card (480 x 480, shown 240 wide) as the house artwork.
Plain Python (no imaging library); no text is drawn.

    tools/settings_artwork/make_settings_pictures.py app/module/_main/assets/images
"""
import hashlib
import math
import os
import struct
import sys
import zlib

RED = (0xE9, 0x24, 0x24)
DEEP = (0xB8, 0x14, 0x1C)
WHITE = (0xFF, 0xFF, 0xFF)
INK = (0x18, 0x18, 0x18)


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def logo(x, y):
    # A rounded red tile with a white ring and a rising stroke through it.
    n = 136
    r = 30
    cx = min(max(x, r), n - 1 - r)
    cy = min(max(y, r), n - 1 - r)
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return (0, 0, 0, 0)
    colour = mix(RED, DEEP, y / n)
    rd = math.hypot(x - 68, y - 64)
    if 28 <= rd <= 40:
        colour = WHITE
    # The stroke: from the ring's lower right outwards.
    if 84 <= x <= 110 and abs((y - 80) - (x - 84)) <= 5:
        colour = WHITE
    alpha = 255 if d <= r - 1 else int(255 * (r - d + 1))
    return colour + (max(0, min(255, alpha)),)


def qr(x, y):
    # A code-like card: three finder squares and seeded modules, 29 x 29.
    n, size, quiet = 29, 480, 2
    cell = size / (n + 2 * quiet)
    mx, my = int(x / cell) - quiet, int(y / cell) - quiet
    if not (0 <= mx < n and 0 <= my < n):
        return WHITE + (255,)
    for ox, oy in ((0, 0), (n - 7, 0), (0, n - 7)):
        if ox <= mx < ox + 7 and oy <= my < oy + 7:
            dx, dy = mx - ox, my - oy
            ring = dx in (0, 6) or dy in (0, 6)
            core = 2 <= dx <= 4 and 2 <= dy <= 4
            return (INK if ring or core else WHITE) + (255,)
        if ox - 1 <= mx <= ox + 7 and oy - 1 <= my <= oy + 7:
            return WHITE + (255,)
    bit = hashlib.sha256(b"qorvi-download-%d-%d" % (mx, my)).digest()[0] & 1
    return (INK if bit else WHITE) + (255,)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    png(os.path.join(out, "logo_about.png"), 136, 136, logo)
    png(os.path.join(out, "download_qrcode.png"), 480, 480, qr)


if __name__ == "__main__":
    main()
