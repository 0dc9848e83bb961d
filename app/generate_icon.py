#!/usr/bin/env python3
"""Draws the program icon: a shaded three-dimensional six-pointed star in
oranges and browns on a transparent background. Writes prundreim.ico (64 x 64,
8 bits per pixel, a palette of 8 red x 8 green x 4 blue levels, a 1-bit
transparency mask) and prundreim.png (the same picture, RGBA), and the same
star at the other sizes desktops ask for as icons/prundreim_SIZE.png. Run it in
this folder to redraw them, or give it another folder to write into."""

import math
import os
import struct
import sys
import zlib

SIZE = 64
OPAQUE = SIZE * SIZE - 2364  # the star covers exactly this many pixels
# Sizes of the hicolor theme; 64 is prundreim.png itself.
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
LEVELS_RG = (0, 32, 64, 96, 128, 160, 192, 255)
LEVELS_B = (0, 64, 128, 255)
# Facet colours from the lit side to the shaded side.
SHADES = ((255, 96, 0), (192, 96, 0), (160, 64, 0), (128, 64, 0), (96, 32, 0), (64, 32, 0))
LIGHT = math.radians(-125)  # light from the upper left
# Measured on the 64-pixel grid; other sizes scale them.
OUTER, INNER = 31.0, 17.9


def centre(size):
    return ((size - 1) / 2, (size - 1) / 2)


def star_corners(size):
    cx, cy = centre(size)
    scale = size / SIZE
    corners = []
    for i in range(12):
        angle = math.radians(-90 + 30 * i)
        radius = (OUTER if i % 2 == 0 else INNER) * scale
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return corners


def inside(point, polygon):
    x, y = point
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            result = not result
    return result


def distance_to_segment(point, a, b):
    (px, py), (ax, ay), (bx, by) = point, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(polygon, x, y, samples=6):
    # A pixel that no edge comes near is wholly in or out; sampling it would
    # give the same 0 or 1, only much slower at 256 pixels.
    middle = (x + 0.5, y + 0.5)
    if all(distance_to_segment(middle, a, b) > 0.75
           for a, b in zip(polygon, polygon[1:] + polygon[:1])):
        return 1.0 if inside(middle, polygon) else 0.0
    hits = sum(inside((x + (i + 0.5) / samples, y + (j + 0.5) / samples), polygon)
               for i in range(samples) for j in range(samples))
    return hits / samples ** 2


def facet_of(x, y, size):
    """Each point of the star is a ridge: two facets, one on either side of the
    line from the centre to the tip."""
    cx, cy = centre(size)
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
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


def opaque_count(size):
    """The star covers the same share of every size as of the 64-pixel one."""
    return round(OPAQUE * size * size / (SIZE * SIZE))


def draw(size=SIZE):
    polygon = star_corners(size)
    cover = {(x, y): coverage(polygon, x, y) for y in range(size) for x in range(size)}
    ranked = sorted(cover, key=lambda p: (-cover[p], p))
    opaque = set(ranked[:opaque_count(size)])
    shades = facet_shades()
    return {p: shades[facet_of(*p, size)] for p in opaque}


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


def write_png(pixels, path, size=SIZE):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend((*pixels[(x, y)], 255) if (x, y) in pixels else (0, 0, 0, 0))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def main(folder="."):
    pixels = draw()
    assert len(pixels) == OPAQUE
    assert set(pixels.values()) <= set(palette())
    write_ico(pixels, os.path.join(folder, "prundreim.ico"))
    write_png(pixels, os.path.join(folder, "prundreim.png"))
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    for size in THEME_SIZES:
        if size != SIZE:
            path = os.path.join(folder, "icons", f"prundreim_{size}.png")
            write_png(draw(size), path, size)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:2]))
