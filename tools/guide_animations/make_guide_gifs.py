#!/usr/bin/env python3
"""Draws the workspace guide's four step animations (360 x 200 GIFs) as the
house artwork: a small workspace toolbar, cards and tabs, and a pointer that
shows what the step explains. Plain Python (no imaging library): shapes are
rasterised into an indexed frame and written with a small LZW encoder.

    tools/guide_animations/make_guide_gifs.py app/module/custom/assets/gif
"""
import math
import os
import struct
import sys

W, H = 360, 200
PALETTE = [
    (0xF5, 0xF6, 0xF8),  # 0 canvas
    (0xFF, 0xFF, 0xFF),  # 1 card
    (0xE4, 0xE6, 0xEB),  # 2 bar and borders
    (0x1D, 0x6F, 0xF2),  # 3 highlight blue
    (0x00, 0xC0, 0xCC),  # 4 group 1 cyan
    (0x33, 0x33, 0x33),  # 5 ink
    (0x99, 0x9C, 0xA3),  # 6 grey
    (0xFF, 0x75, 0x40),  # 7 orange
    (0xD6, 0xE6, 0xFD),  # 8 pale blue
    (0x69, 0xC2, 0x76),  # 9 green
    (0xF5, 0x43, 0x45),  # 10 red
    (0xCC, 0xF2, 0xF5),  # 11 pale cyan
]
while len(PALETTE) < 16:
    PALETTE.append((0, 0, 0))


class Frame:
    def __init__(self, fill=0):
        self.px = bytearray([fill]) * (W * H)

    def rect(self, x, y, w, h, c):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(W, int(x + w)), min(H, int(y + h))
        for yy in range(y0, y1):
            row = yy * W
            self.px[row + x0:row + x1] = bytes([c]) * max(0, x1 - x0)

    def rrect(self, x, y, w, h, r, c):
        for yy in range(int(y), int(y + h)):
            dy = 0
            if yy < y + r:
                dy = y + r - yy - 0.5
            elif yy >= y + h - r:
                dy = yy - (y + h - r) + 0.5
            inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0
            self.rect(x + inset, yy, w - 2 * inset, 1, c)

    def circle(self, cx, cy, r, c):
        for yy in range(int(cy - r), int(cy + r) + 1):
            dy = yy + 0.5 - cy
            if abs(dy) > r:
                continue
            half = math.sqrt(r * r - dy * dy)
            self.rect(cx - half, yy, 2 * half, 1, c)

    def frame_rect(self, x, y, w, h, c, t=1):
        self.rect(x, y, w, t, c)
        self.rect(x, y + h - t, w, t, c)
        self.rect(x, y, t, h, c)
        self.rect(x + w - t, y, t, h, c)

    def pointer(self, x, y):
        # An arrow cursor: a white body with a dark edge.
        for i in range(14):
            self.rect(x, y + i, i * 0.6 + 1, 1, 5)
            self.rect(x + 1, y + i + 1, max(0, i * 0.6 - 1.5), 1, 1)
        self.rect(x + 4, y + 12, 3, 6, 5)


def toolbar(f, active=None, locked=False):
    f.rect(0, 0, W, 28, 2)
    # two tabs
    f.rect(8, 4, 90, 24, 1)
    f.rect(18, 12, 8, 8, 3 if locked else 6)
    f.rect(32, 14, 50, 4, 5)
    f.rect(104, 10, 60, 4, 6)
    # tool icons at the right: refresh, lock, grid, toolbox, save, guide
    for i in range(6):
        x = 206 + i * 24
        c = 3 if active == i else 6
        f.rrect(x, 8, 12, 12, 2, c)


def card(f, x, y, w, h, group=None):
    f.rect(x, y, w, h, 1)
    f.rect(x, y, w, 16, 2)
    f.rect(x + 6, y + 6, 28, 4, 5)
    if group is not None:
        f.rrect(x + w - 20, y + 3, 10, 10, 2, group)
    f.frame_rect(x, y, w, h, 2)


def lerp(a, b, t):
    return a + (b - a) * t


def toolbox_frames():
    frames = []
    for i in range(16):
        f = Frame()
        t = min(1.0, i / 6)
        toolbar(f, active=3 if i >= 7 else None)
        card(f, 12, 40, 150, 150)
        px, py = lerp(120, 282, t), lerp(150, 14, t)
        if i >= 7:
            # the toolbox panel slides in, then a card is picked
            slide = min(1.0, (i - 7) / 4)
            x = lerp(W, 196, slide)
            f.rect(x, 36, 156, 156, 1)
            f.frame_rect(x, 36, 156, 156, 2)
            for k in range(6):
                cx, cy = x + 14 + (k % 3) * 48, 56 + (k // 3) * 52
                f.rrect(cx, cy, 32, 32, 4, 8 if k != 2 or i < 13 else 3)
            if i >= 12:
                card(f, 170 - 150 * 0 - 0, 40, 20, 20)
            px, py = (x + 110, 82) if i >= 11 else (px, py)
        f.pointer(px, py)
        frames.append(f)
    return frames


def linked_frames():
    frames = []
    colours = [4, 3, 7, 9]
    for i in range(16):
        f = Frame()
        toolbar(f)
        g = 4 if i >= 8 else None
        card(f, 12, 40, 160, 150, group=4)
        card(f, 188, 40, 160, 150, group=g)
        # a chooser of group colours under the second card's button
        if 3 <= i < 8:
            f.rect(246, 58, 96, 48, 1)
            f.frame_rect(246, 58, 96, 48, 2)
            for k, c in enumerate(colours):
                f.rrect(254 + k * 22, 72, 14, 14, 2, c)
            f.pointer(258, 80)
        else:
            f.pointer(334 if i < 3 else 300, 50 if i < 3 else 120)
        # linked: both charts show the same line
        for cx in (12, 188):
            same = i >= 9 or cx == 12
            base = 130
            for k in range(12):
                h = 20 + ((k * 7 + (0 if same else 3)) % 5) * 8
                f.rect(cx + 14 + k * 11, base + 40 - h, 6, h, 9 if k % 2 else 10)
        frames.append(f)
    return frames


def tabitem_frames():
    frames = []
    for i in range(16):
        f = Frame()
        toolbar(f)
        card(f, 12, 40, 336, 150)
        if i < 5:
            f.pointer(lerp(200, 22, i / 4), lerp(120, 16, i / 4))
        elif i < 9:
            # the tab's menu opens
            f.rect(14, 28, 110, 70, 1)
            f.frame_rect(14, 28, 110, 70, 2)
            for k in range(3):
                f.rect(24, 38 + k * 20, 70, 5, 3 if k == 1 else 5)
            f.pointer(60, 58)
        else:
            # the tab comes out as a window of its own
            t = min(1.0, (i - 9) / 4)
            x, y = lerp(40, 150, t), lerp(60, 46, t)
            f.rect(x + 4, y + 4, 190, 130, 2)
            f.rect(x, y, 190, 130, 1)
            f.rect(x, y, 190, 14, 2)
            f.circle(x + 8, y + 7, 3, 10)
            card(f, x + 8, y + 22, 174, 100, group=4)
            f.pointer(x + 100, y + 7)
        frames.append(f)
    return frames


def locked_frames():
    frames = []
    for i in range(16):
        f = Frame()
        locked = i >= 6
        toolbar(f, active=1 if locked else None, locked=locked)
        shake = 0
        if i >= 10:
            shake = (-3, 3, -2, 2, 0, 0)[(i - 10) % 6]
        card(f, 12 + (0 if locked else int(lerp(0, 30, min(1, i / 5)))), 40, 150, 150)
        card(f, 186 + shake, 40, 162, 150)
        if locked:
            f.rrect(254, 100, 28, 22, 3, 7)
            f.rect(261, 90, 14, 12, 7)
            f.rect(265, 94, 6, 8, 1)
        if i < 6:
            f.pointer(lerp(110, 236, i / 5), lerp(140, 14, i / 5))
        else:
            f.pointer(300, 110)
        frames.append(f)
    return frames


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {bytes([i]): i for i in range(clear)}
    nxt = end + 1
    emit(clear)
    w = b""
    for b in indices:
        wc = w + bytes([b])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if nxt < 4096:
            table[wc] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            nxt = end + 1
            size = min_size + 1
        w = bytes([b])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, delay_cs=12):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", W, H, 0xF3, 0, 0)  # global table of 16
    for r, g, b in PALETTE:
        data += bytes([r, g, b])
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for f in frames:
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", delay_cs) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        data += bytes([4])
        body = lzw(f.px, 4)
        for i in range(0, len(body), 255):
            chunk = body[i:i + 255]
            data += bytes([len(chunk)]) + chunk
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as out:
        out.write(data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    for name, make in (("toolbox", toolbox_frames), ("linked", linked_frames), ("tabitem", tabitem_frames),
                       ("locked", locked_frames)):
        write_gif(os.path.join(folder, "custom_guide_%s.gif" % name), make())


if __name__ == "__main__":
    main()
