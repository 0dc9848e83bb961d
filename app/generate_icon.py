#!/usr/bin/env python3
"""Draws the program icon: a shaded three-dimensional six-pointed star in
oranges and browns on a transparent background, 64 x 64 pixels. Writes
prundreim.ico (8 bits per pixel, a palette of 8 red x 8 green x 4 blue levels,
a 1-bit transparency mask) and prundreim.png (the same picture, RGBA). Run it
in this folder to redraw them."""

import math
import struct
import sys
import zlib

SIZE = 64
OPAQUE = SIZE * SIZE - 2364  # the star covers exactly this many pixels
LEVELS_RG = (0, 32, 64, 96, 128, 160, 192, 255)
LEVELS_B = (0, 64, 128, 255)
# Facet colours from the lit side to the shaded side.
SHADES = ((255, 96, 0), (192, 96, 0), (160, 64, 0), (128, 64, 0), (96, 32, 0), (64, 32, 0))
LIGHT = math.radians(-125)  # light from the upper left
CENTRE = (31.5, 31.5)
OUTER, INNER = 31.0, 17.9


def star_corners():
    corners = []
    for i in range(12):
        angle = math.radians(-90 + 30 * i)
        radius = OUTER if i % 2 == 0 else INNER
        corners.append((CENTRE[0] + radius * math.cos(angle), CENTRE[1] + radius * math.sin(angle)))
    return corners


def inside(point, polygon):
    x, y = point
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            result = not result
    return result


def coverage(polygon, x, y, samples=6):
    hits = sum(inside((x + (i + 0.5) / samples, y + (j + 0.5) / samples), polygon)
               for i in range(samples) for j in range(samples))
    return hits / samples ** 2


def facet_of(x, y):
    """Each point of the star is a ridge: two facets, one on either side of the
    line from the centre to the tip."""
    dx, dy = x + 0.5 - CENTRE[0], y + 0.5 - CENTRE[1]
    angle = math.atan2(dy, dx)
    sector = round((math.degrees(angle) + 90) / 60) % 6
    ridge = math.radians(-90 + 60 * sector)
    side = 1 if math.sin(angle - ridge) > 0 else -1
    return sector, side


def facet_shades():
    """The twelve facets ranked by how squarely they face the light, two to a shade."""
    def lit(facet):
        sector, side = facet
        normal = math.radians(-90 + 60 * sector) + side * math.radians(60)
        return math.cos(normal - LIGHT)
    facets = sorted(((s, side) for s in range(6) for side in (-1, 1)), key=lit, reverse=True)
    return {facet: SHADES[rank // 2] for rank, facet in enumerate(facets)}


def draw():
    polygon = star_corners()
    cover = {(x, y): coverage(polygon, x, y) for y in range(SIZE) for x in range(SIZE)}
    ranked = sorted(cover, key=lambda p: (-cover[p], p))
    opaque = set(ranked[:OPAQUE])
    shades = facet_shades()
    return {p: shades[facet_of(*p)] for p in opaque}


def palette():
    return [(r, g, b) for r in LEVELS_RG for g in LEVELS_RG for b in LEVELS_B]


def write_ico(pixels, path):
    colours = palette()
    index = {c: i for i, c in enumerate(colours)}
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, 0, 0, 0, 256, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up
        xor.extend(index[pixels[(x, y)]] if (x, y) in pixels else 0 for x in range(SIZE))
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (0 if (x, y) in pixels else 1)
        mask += bits.to_bytes(SIZE // 8, "big")
    image = info + table + bytes(xor) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(header + entry + image)


def write_png(pixels, path):
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for x in range(SIZE):
            raw.extend((*pixels[(x, y)], 255) if (x, y) in pixels else (0, 0, 0, 0))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main():
    pixels = draw()
    assert len(pixels) == OPAQUE
    assert set(pixels.values()) <= set(palette())
    write_ico(pixels, "prundreim.ico")
    write_png(pixels, "prundreim.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
