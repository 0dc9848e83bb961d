#!/usr/bin/env python3
"""Draws the four face pictures pic1..pic4 as 28 x 29 BMP files, 8 bits per
pixel with a palette of their own. Run it in this folder to redraw them.

Each picture is a tone map (which shade a pixel has) plus a colour per tone.
The smiling pictures pic1 and pic3 share one tone map, the frowning pictures
pic4 and pic2 another, so pic3 and pic2 are exact recolourings."""

import struct
import sys

WIDTH, HEIGHT = 28, 29

# First and last column of the face disc in each of its rows.
DISC = {1: (9, 18), 2: (7, 20), 3: (5, 22), 4: (4, 23), 5: (3, 24), 6: (3, 24),
        7: (2, 25), 8: (2, 25), 19: (2, 25), 20: (2, 25), 21: (3, 24), 22: (3, 24),
        23: (4, 23), 24: (5, 22)}
DISC.update({row: (1, 26) for row in range(9, 19)})
SHADOW_ROWS, SHADOW_COLUMNS = range(25, 28), range(2, 27)

SMILE = {17: (6, 21), 18: (7, 20), 19: (8, 9, 18, 19), 20: tuple(range(10, 18))}
FROWN = {15: tuple(range(12, 16)), 16: tuple(range(9, 19)), 17: (8, 9, 18, 19),
         18: (7, 20), 19: (6, 21)}
EYE_COLUMNS = (9, 10, 17, 18)


def mix(a, b):
    return tuple((x + y) // 2 for x, y in zip(a, b))


# Tone colours. Shades between the named ones are blends of their neighbours.
BASE = {
    "pic1": dict(highlight=(255, 247, 165), upper=(255, 222, 0), main_light=(247, 214, 0),
                 main=(247, 206, 0), lower=(239, 189, 16), rim_light=(214, 132, 16),
                 rim=(214, 123, 0), eye_top=(189, 123, 0), eye=(198, 132, 0),
                 mouth_core=(148, 82, 0), mouth_edge=(156, 90, 0),
                 shadow_pale=(198, 222, 247), shadow_dark=(165, 189, 206)),
    "pic3": dict(highlight=(255, 255, 181), upper=(255, 247, 0), main_light=(255, 239, 0),
                 main=(255, 231, 0), lower=(255, 206, 16), rim_light=(247, 140, 16),
                 rim=(247, 132, 0), eye_top=(206, 132, 0), eye=(222, 140, 0),
                 mouth_core=(156, 82, 0), mouth_edge=(165, 90, 0),
                 shadow_pale=(222, 255, 255), shadow_dark=(181, 206, 231)),
    "pic4": dict(highlight=(255, 247, 165), upper=(255, 222, 0), main_light=(247, 214, 0),
                 main=(247, 206, 0), lower=(239, 181, 0), rim_light=(214, 132, 16),
                 rim=(214, 123, 0), eye_top=(181, 123, 0), eye=(189, 123, 0),
                 mouth_core=(156, 90, 0), mouth_edge=(181, 99, 0),
                 shadow_pale=(198, 222, 247), shadow_dark=(165, 189, 206)),
    "pic2": dict(highlight=(198, 231, 189), upper=(82, 189, 74), main_light=(82, 185, 70),
                 main=(82, 181, 66), lower=(74, 173, 66), rim_light=(74, 165, 66),
                 rim=(66, 156, 57), eye_top=(57, 132, 49), eye=(66, 140, 57),
                 mouth_core=(49, 115, 41), mouth_edge=(53, 123, 45),
                 shadow_pale=(214, 239, 214), shadow_dark=(165, 222, 156)),
}


def tone_colours(name):
    tones = dict(BASE[name])
    tones["white"] = (255, 255, 255)
    tones["highlight_soft"] = mix(tones["highlight"], tones["upper"])
    tones["lower_deep"] = mix(tones["lower"], tones["rim"])
    tones["shadow_mid"] = mix(tones["shadow_pale"], tones["shadow_dark"])
    return tones


def in_disc(x, y):
    return y in DISC and DISC[y][0] <= x <= DISC[y][1]


def face_tone(x, y):
    """The shade of a pixel of the plain face, without eyes and mouth."""
    if not any(in_disc(x + dx, y + dy) for dx, dy in ((0, 0),)):
        return None
    if not all(in_disc(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
        return "rim_light" if y < 12 else "rim"
    # A soft highlight around rows 2 and 3 in the middle.
    glow = ((x - 13.5) / 4.6) ** 2 + ((y - 2.8) / 1.4) ** 2
    if glow <= 1.0:
        return "highlight"
    if glow <= 2.0:
        return "highlight_soft"
    if y <= 8:
        return "upper"
    if y <= 11:
        # the light falls furthest down the middle
        return "upper" if 11 <= x <= 16 and y <= 10 else "main_light"
    radius = ((x - 13.5) / 13.0) ** 2 + ((y - 12.5) / 12.0) ** 2
    if y <= 17:
        return "main_light" if radius < 0.35 and y <= 14 else "main"
    if y <= 21 and radius < 0.8:
        return "lower"
    return "lower_deep"


def shadow_tone(x, y):
    if y not in SHADOW_ROWS or x not in SHADOW_COLUMNS:
        return None
    if y == 26 and 9 <= x <= 18:
        return "shadow_dark"
    if y == 26 or (y == 25 and 7 <= x <= 20):
        return "shadow_mid"
    return "shadow_pale"


def tone_map(frowning):
    eye_rows = range(7, 14) if frowning else range(8, 15)
    mouth = FROWN if frowning else SMILE
    tones = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            tone = face_tone(x, y) or shadow_tone(x, y) or "white"
            if x in EYE_COLUMNS and y in eye_rows:
                tone = ("eye_top" if y == eye_rows[0] else
                        "highlight" if y == eye_rows[-1] else "eye")
            if x in mouth.get(y, ()):
                if frowning:
                    # core along the top of the curve, lighter towards its ends
                    tone = ("mouth_core" if y <= 16 else "mouth_edge" if y == 17 else "eye_top")
                else:
                    tone = "mouth_core" if y >= 19 else "mouth_edge"
            row.append(tone)
        tones.append(row)
    return tones


def bmp_bytes(tones, colours):
    palette = sorted(set(colours[t] for row in tones for t in row))
    assert len(palette) == len(set(colours[t] for row in tones for t in row))
    index = {colour: i for i, colour in enumerate(palette)}
    header_size, info_size, palette_size = 14, 40, 256 * 4
    pixels = bytearray()
    for row in reversed(tones):  # bottom-up
        pixels.extend(index[colours[t]] for t in row)  # 28 bytes: no padding
    offset = header_size + info_size + palette_size
    data = bytearray(b"BM")
    data += struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    data += struct.pack("<IiiHHIIiiII", info_size, WIDTH, HEIGHT, 1, 8, 0, len(pixels),
                        2835, 2835, 256, 0)
    for i in range(256):
        r, g, b = palette[i] if i < len(palette) else (0, 0, 0)
        data += bytes((b, g, r, 0))
    return bytes(data + pixels)


def main():
    smiling, frowning = tone_map(False), tone_map(True)
    for name, tones in (("pic1", smiling), ("pic3", smiling), ("pic4", frowning),
                        ("pic2", frowning)):
        colours = tone_colours(name)
        used = {t for row in tones for t in row}
        # Distinct colours per tone make pic3 and pic2 one-to-one recolourings.
        assert len({colours[t] for t in used}) == len(used), name
        data = bmp_bytes(tones, colours)
        assert len(data) == 1890
        with open(f"{name}.bmp", "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
