#!/usr/bin/env python3
"""Draws the four 64 x 64 folder icons of the framework's file lists into resources/icons.

Style 0 is the plain folder of any file list, style 1 a blue variant, style 2 the folder of
preset banks (a sliders mark) and style 3 the folder of MIDI-mapping presets (a MIDI socket
mark). Each style has a body colour of its own, so that a drawing test can tell them apart.

Only the Python standard library is used: the shapes are signed distance functions, sampled
4 x 4 times per pixel for smooth edges, and the PNG is written with zlib.

Usage: scripts/make-folder-icons.py [output folder]   (default: resources/icons)
"""

import math
import os
import struct
import sys
import zlib

SIZE = 64
SUBSAMPLES = 4


def rounded_rect(x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hw, hh = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        dx, dy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        inside = min(max(dx, dy), 0.0)
        return outside + inside - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, thickness):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2.0


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def inset(shape, amount):
    return lambda x, y: shape(x, y) + amount


def coverage(shape, px, py):
    hits = 0
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            x = px + (sx + 0.5) / SUBSAMPLES
            y = py + (sy + 0.5) / SUBSAMPLES
            if shape(x, y) < 0.0:
                hits += 1
    return hits / float(SUBSAMPLES * SUBSAMPLES)


class Canvas:
    def __init__(self):
        self.pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(SIZE)] for _ in range(SIZE)]

    def fill(self, shape, colour):
        """Paints the shape in an (r, g, b) colour over what is there (premultiplied 'over')."""
        r, g, b = (c / 255.0 for c in colour)
        for py in range(SIZE):
            row = self.pixels[py]
            for px in range(SIZE):
                a = coverage(shape, px, py)
                if a <= 0.0:
                    continue
                dr, dg, db, da = row[px]
                row[px] = (r * a + dr * (1 - a), g * a + dg * (1 - a), b * a + db * (1 - a), a + da * (1 - a))

    def png(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for r, g, b, a in row:
                if a > 0.0:
                    r, g, b = r / a, g / a, b / a
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def darker(colour, amount):
    return tuple(int(c * (1.0 - amount)) for c in colour)


def folder(front, back, mark=None, mark_colour=None):
    canvas = Canvas()
    outline = darker(back, 0.35)

    back_shape = union(rounded_rect(5, 10, 28, 22, 3), rounded_rect(5, 15, 59, 50, 3))
    canvas.fill(back_shape, outline)
    canvas.fill(inset(back_shape, 1.0), back)

    front_shape = rounded_rect(3, 21, 61, 55, 4)
    canvas.fill(front_shape, outline)
    canvas.fill(inset(front_shape, 1.0), front)
    # A soft light line along the top of the front panel.
    canvas.fill(rounded_rect(6, 23, 58, 24.2, 0.5), tuple(min(255, c + 40) for c in front))

    if mark is not None:
        canvas.fill(mark, mark_colour)
    return canvas


def sliders_mark():
    tracks = [rounded_rect(18, y - 1, 46, y + 1, 1) for y in (30, 38, 46)]
    knobs = [circle(x, y, 3.2) for x, y in ((24, 30), (39, 38), (29, 46))]
    return union(*(tracks + knobs))


def midi_mark():
    cx, cy = 32, 38
    pins = []
    for degrees in (180, 135, 90, 45, 0):
        angle = math.radians(degrees)
        pins.append(circle(cx + 7.0 * math.cos(angle), cy - 7.0 * math.sin(angle) + 2.0, 1.7))
    key = rounded_rect(30, cy + 8.5, 34, cy + 12, 1)
    return union(ring(cx, cy, 12, 2.4), key, *pins)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)

    icons = {
        "FolderStyle0.png": folder((0xA9, 0xB2, 0xBC), (0x7D, 0x86, 0x90)),
        "FolderStyle1.png": folder((0x6F, 0x95, 0xC9), (0x4A, 0x6F, 0xA5)),
        "FolderStyle2.png": folder((0xE0, 0xA9, 0x45), (0xB3, 0x7F, 0x22), sliders_mark(), (0x6B, 0x4A, 0x10)),
        "FolderStyle3.png": folder((0x4F, 0xA5, 0x9A), (0x2F, 0x7F, 0x74), midi_mark(), (0x1D, 0x4F, 0x48)),
    }

    for name, canvas in icons.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(canvas.png())
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
