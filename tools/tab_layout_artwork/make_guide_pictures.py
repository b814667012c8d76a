#!/usr/bin/env python3
"""Draws the first-launch guide's four pages (750 x 1334 PNGs, a phone screen
at double density) as the house artwork: a soft disc behind a sketch of what
each page introduces (a watchlist card, candlesticks, an order ticket, a
rising line). Plain Python (no imaging library); no text is drawn, so the
pictures do not depend on the fonts of the machine.

    tools/tab_layout_artwork/make_guide_pictures.py app/module/_main/assets/images
"""
import math
import os
import struct
import sys
import zlib

W, H = 750, 1334
RED = (0xF5, 0x43, 0x45)
GREEN = (0x2D, 0xB8, 0x7D)
GREY = (0xDD, 0xDD, 0xDD)
WHITE = (0xFF, 0xFF, 0xFF)
BORDER = (0xE8, 0xE8, 0xE8)
BLUE = (0x5A, 0x86, 0xDC)
GOLD = (0xD2, 0xA2, 0x57)


class Canvas:
    def __init__(self):
        self.px = []
        for y in range(H):
            t = y / (H - 1)
            v = round(0xFF - t * (0xFF - 0xF3))
            self.px.append(bytearray([v, v, v] * W))

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            row = self.px[y]
            row[3 * x:3 * x + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            row = self.px[y]
            lo, hi = max(0, x0), min(W, x1)
            if hi > lo:
                row[3 * lo:3 * hi] = bytes(c) * (hi - lo)

    def round_rect(self, x0, y0, x1, y1, r, c):
        for y in range(y0, y1):
            dy = max(y0 + r - y, y - (y1 - r - 1), 0)
            inset = r - int(math.sqrt(max(0, r * r - dy * dy))) if dy else 0
            self.rect(x0 + inset, y, x1 - inset, y + 1, c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            dx = int(math.sqrt(max(0, r * r - (y - cy) ** 2)))
            self.rect(cx - dx, y, cx + dx + 1, y + 1, c)

    def line(self, points, width, c):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
            for i in range(n + 1):
                t = i / n
                self.disc(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), width // 2, c)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def card(c, x0, y0, x1, y1):
    c.round_rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 30, BORDER)
    c.round_rect(x0, y0, x1, y1, 28, WHITE)


def page1(c):
    c.disc(375, 500, 260, (0xFD, 0xEC, 0xEC))
    card(c, 185, 340, 565, 680)
    c.rect(225, 390, 400, 410, RED)
    for i, w in enumerate((300, 256, 280)):
        c.rect(225, 440 + 40 * i, 225 + w, 452 + 40 * i, GREY)
    c.round_rect(225, 580, 340, 600, 6, GREEN)
    c.round_rect(380, 580, 525, 600, 6, RED)
    star = []
    for k in range(10):
        r = 56 if k % 2 == 0 else 24
        a = -math.pi / 2 + k * math.pi / 5
        star.append((375 + r * math.cos(a), 830 + r * math.sin(a)))
    for y in range(770, 890):
        xs = []
        for (xa, ya), (xb, yb) in zip(star, star[1:] + star[:1]):
            if (ya <= y < yb) or (yb <= y < ya):
                xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            c.rect(round(a), y, round(b), y + 1, RED)


def page2(c):
    c.disc(375, 520, 280, (0xEA, 0xF1, 0xFD))
    for x, top, bottom, body0, body1, colour in ((240, 360, 660, 420, 600, RED), (360, 340, 600, 380, 540, GREEN),
                                                 (480, 400, 680, 460, 640, RED)):
        c.rect(x - 2, top, x + 2, bottom, colour)
        c.rect(x - 20, body0, x + 20, body1, colour)
    c.line([(180, 700), (280, 640), (380, 670), (480, 580), (580, 600)], 6, BLUE)


def page3(c):
    c.disc(375, 520, 280, (0xFD, 0xF3, 0xE6))
    card(c, 205, 320, 545, 720)
    for i, w in enumerate((260, 260, 196)):
        c.rect(245, 380 + 60 * i, 245 + w, 400 + 60 * i, GREY)
    c.round_rect(245, 600, 365, 660, 12, RED)
    c.round_rect(385, 600, 505, 660, 12, GREEN)


def page4(c):
    c.disc(375, 500, 280, (0xFD, 0xEC, 0xEC))
    c.line([(200, 660), (300, 560), (380, 600), (540, 380)], 12, RED)
    for y in range(340, 412):
        half = (y - 340) * 30 // 72
        c.rect(548 - half, y, 548 + half + 1, y + 1, RED)
    c.disc(260, 400, 40, GOLD)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for n, draw in enumerate((page1, page2, page3, page4), start=1):
        c = Canvas()
        draw(c)
        c.save(os.path.join(out, "init_guide_%d.png" % n))


if __name__ == "__main__":
    main()
