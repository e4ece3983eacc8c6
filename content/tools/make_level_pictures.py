#!/usr/bin/env python3
"""Draws the pixel-art pictures that the levels lay on the track and writes them as PNG files.

Run from anywhere: python3 content/tools/make_level_pictures.py
Every picture is drawn here from simple shapes (ellipses, polygons, bands), so the files can be
made again at any time. Sizes are chosen for cubes 3 units across: a picture 20 pixels wide lies
60 units across the 124-unit lane between the side rails, and none is wider than LANE_PIXELS, so
that a figure placed in the middle stays between the rails. Only fully opaque pixels become
cubes.
"""
import math
import os

from pixel_art import CLEAR, CONTENT, canvas, hue_band, inside_polygon, write_png

# The widest picture a level can place in the middle of the lane: 40 cubes of 3 units.
LANE_PIXELS = 40


def ellipse(rows, cx, cy, rx, ry, colour):
    for y, row in enumerate(rows):
        for x in range(len(row)):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                row[x] = colour


def rect(rows, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(rows), y1 + 1)):
        for x in range(max(0, x0), min(len(rows[0]), x1 + 1)):
            rows[y][x] = colour


def polygon(rows, points, colour):
    for y, row in enumerate(rows):
        for x in range(len(row)):
            if inside_polygon(points, x + 0.5, y + 0.5):
                row[x] = colour


def narrow(rows, width=LANE_PIXELS):
    """Drops columns from the outer parts of the picture, as many on either side, until it is
    `width` pixels wide; the middle, which a group driven straight crosses, stays as drawn."""
    old = len(rows[0])
    if old <= width:
        return rows
    left = (old - width) // 2
    right = old - width - left
    dropped = {int(old * (0.12 + 0.26 * (k + 0.5) / left)) for k in range(left)}
    dropped |= {old - 1 - int(old * (0.12 + 0.26 * (k + 0.5) / right)) for k in range(right)}
    return [[pixel for x, pixel in enumerate(row) if x not in dropped] for row in rows]


def outline(rows, colour):
    """Darkens every opaque pixel that borders a clear one, so shapes read at a distance."""
    height, width = len(rows), len(rows[0])
    edge = []
    for y in range(height):
        for x in range(width):
            if rows[y][x] == CLEAR:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if not (0 <= nx < width and 0 <= ny < height) or rows[ny][nx] == CLEAR:
                    edge.append((x, y))
                    break
    for x, y in edge:
        rows[y][x] = colour
    return rows


def mushroom():
    rows = canvas(20, 20)
    ellipse(rows, 9.5, 8.0, 9.5, 7.5, (220, 40, 40, 255))
    rect(rows, 0, 9, 19, 19, CLEAR)
    ellipse(rows, 9.5, 9.0, 9.5, 1.6, (220, 40, 40, 255))
    for cx, cy, r in ((5, 5, 1.6), (13, 4, 1.8), (9.5, 2, 1.2), (16, 7.5, 1.2), (3, 8, 1.0)):
        ellipse(rows, cx, cy, r, r, (255, 255, 255, 255))
    rect(rows, 6, 10, 13, 18, (245, 230, 200, 255))
    rect(rows, 8, 12, 8, 13, (40, 30, 30, 255))
    rect(rows, 11, 12, 11, 13, (40, 30, 30, 255))
    return outline(rows, (70, 20, 20, 255))


def fish():
    rows = canvas(28, 16)
    ellipse(rows, 11.0, 7.5, 10.5, 6.5, (255, 140, 30, 255))
    polygon(rows, [(19, 7.5), (28, 0), (28, 16)], (255, 110, 20, 255))
    for x in (8, 13):
        rect(rows, x, 2, x + 1, 13, (255, 255, 255, 255))
    rect(rows, 4, 5, 5, 6, (20, 20, 40, 255))
    for y in range(len(rows)):
        for x in (8, 9, 13, 14):
            if rows[y][x] == (255, 255, 255, 255) and (x - 11.0) ** 2 / 110 + (y - 7.5) ** 2 / 42 > 1:
                rows[y][x] = CLEAR
    return outline(rows, (120, 50, 10, 255))


def rocket():
    rows = canvas(16, 30)
    polygon(rows, [(8, 0), (12, 6), (12, 22), (4, 22), (4, 6)], (230, 230, 240, 255))
    polygon(rows, [(8, 0), (11, 4.5), (5, 4.5)], (220, 40, 60, 255))
    ellipse(rows, 7.5, 10.5, 2.2, 2.2, (60, 150, 240, 255))
    polygon(rows, [(4, 14), (0, 22), (0, 25), (4, 22)], (220, 40, 60, 255))
    polygon(rows, [(12, 14), (16, 22), (16, 25), (12, 22)], (220, 40, 60, 255))
    polygon(rows, [(5, 22), (11, 22), (10, 25), (6, 25)], (90, 90, 100, 255))
    polygon(rows, [(6, 25), (10, 25), (8, 30)], (255, 170, 30, 255))
    return outline(rows, (40, 40, 60, 255))


def cat():
    rows = canvas(24, 22)
    grey = (150, 150, 160, 255)
    ellipse(rows, 11.5, 12.5, 10.5, 9.0, grey)
    polygon(rows, [(2, 9), (3, 0), (9, 5)], grey)
    polygon(rows, [(21, 9), (20, 0), (14, 5)], grey)
    polygon(rows, [(3.5, 6), (4, 2), (7, 5)], (255, 170, 180, 255))
    polygon(rows, [(19.5, 6), (19, 2), (16, 5)], (255, 170, 180, 255))
    for cx in (7, 16):
        ellipse(rows, cx, 11, 2.0, 2.2, (120, 220, 60, 255))
        rect(rows, cx, 10, cx, 12, (20, 20, 20, 255))
    polygon(rows, [(10, 14), (13, 14), (11.5, 16)], (240, 110, 140, 255))
    for y in (15, 17):
        rect(rows, 1, y, 6, y, (245, 245, 245, 255))
        rect(rows, 17, y, 22, y, (245, 245, 245, 255))
    return outline(rows, (60, 60, 70, 255))


def flower():
    rows = canvas(22, 24)
    rect(rows, 10, 12, 11, 23, (40, 150, 50, 255))
    ellipse(rows, 6, 18, 4, 2, (60, 180, 70, 255))
    ellipse(rows, 15, 16, 4, 2, (60, 180, 70, 255))
    for i in range(6):
        angle = i * math.pi / 3
        ellipse(rows, 10.5 + 5.5 * math.cos(angle), 8 + 5.5 * math.sin(angle), 3.2, 3.2,
                (240, 90, 200, 255))
    ellipse(rows, 10.5, 8, 3.2, 3.2, (255, 210, 40, 255))
    return outline(rows, (110, 30, 90, 255))


def castle():
    """A wide castle with towers, a gate and flags: a heavy figure."""
    rows = canvas(44, 38)
    stone, dark = (170, 160, 150, 255), (110, 100, 95, 255)
    rect(rows, 4, 14, 39, 37, stone)
    for x0 in (0, 34):
        rect(rows, x0, 6, x0 + 9, 37, stone)
        for x in range(x0, x0 + 10, 3):
            rect(rows, x, 3, x + 1, 5, stone)
    for x in range(4, 40, 4):
        rect(rows, x, 11, x + 1, 13, stone)
    rect(rows, 18, 4, 25, 37, stone)
    polygon(rows, [(21.5, 0), (27, 4), (16, 4)], (60, 90, 200, 255))
    ellipse(rows, 21.5, 30, 5, 6, (70, 45, 30, 255))
    rect(rows, 17, 30, 26, 37, (70, 45, 30, 255))
    for y in range(17, 37, 5):
        for x in range(5 + (y % 2) * 2, 39, 6):
            if rows[y][x] == stone:
                rows[y][x] = dark
    for cx in (4.5, 38.5):
        rect(rows, int(cx) - 1, 12, int(cx), 15, (40, 40, 60, 255))
    rect(rows, 0, 0, 43, 1, CLEAR)
    rect(rows, 4, 0, 4, 5, (90, 60, 40, 255))
    rect(rows, 5, 0, 7, 1, (230, 40, 40, 255))
    rect(rows, 39, 0, 39, 5, (90, 60, 40, 255))
    rect(rows, 40, 0, 42, 1, (230, 200, 40, 255))
    return outline(narrow(rows), (70, 60, 60, 255))


def planet():
    """A ringed planet, banded, with its ring crossing in front."""
    rows = canvas(44, 34)
    for y in range(34):
        for x in range(44):
            if ((x - 21.5) / 14.5) ** 2 + ((y - 16.5) / 14.5) ** 2 <= 1.0:
                band = int((y + 0.4 * x) / 4) % 3
                rows[y][x] = [(240, 170, 80, 255), (220, 120, 60, 255), (250, 210, 130, 255)][band]
    for y in range(34):
        for x in range(44):
            d = ((x - 21.5) / 21.5) ** 2 + ((y - 16.5 - (x - 21.5) * 0.25) / 4.5) ** 2
            if 0.55 <= d <= 1.0 and not (y < 16.5 + (x - 21.5) * 0.25 and rows[y][x] != CLEAR):
                rows[y][x] = (120, 200, 240, 255)
    return outline(narrow(rows), (60, 40, 90, 255))


def whale():
    rows = canvas(44, 26)
    blue = (50, 110, 200, 255)
    ellipse(rows, 19, 15, 18.5, 9.5, blue)
    polygon(rows, [(35, 14), (44, 6), (42, 14), (44, 22)], blue)
    ellipse(rows, 17, 19.5, 14, 4, (200, 225, 245, 255))
    rect(rows, 0, 24, 43, 25, CLEAR)
    ellipse(rows, 9, 12, 1.5, 1.5, (255, 255, 255, 255))
    rect(rows, 9, 12, 9, 12, (10, 10, 30, 255))
    for x, y in ((16, 3), (15, 1), (17, 1), (14, 0), (18, 0), (16, 4)):
        rows[y][x] = (150, 220, 255, 255)
    return outline(narrow(rows), (20, 50, 110, 255))


def apple():
    rows = canvas(20, 22)
    ellipse(rows, 9.5, 13.0, 9.0, 8.5, (215, 35, 45, 255))
    ellipse(rows, 6.0, 10.0, 1.6, 2.4, (255, 150, 150, 255))
    rect(rows, 9, 1, 10, 5, (110, 70, 30, 255))
    ellipse(rows, 14.0, 3.0, 3.5, 1.6, (70, 170, 60, 255))
    return outline(rows, (90, 15, 20, 255))


def duck():
    rows = canvas(26, 20)
    yellow = (255, 210, 40, 255)
    ellipse(rows, 12.0, 13.0, 11.0, 6.0, yellow)
    ellipse(rows, 7.0, 6.0, 5.0, 5.0, yellow)
    polygon(rows, [(22, 9), (26, 6), (25, 12)], yellow)
    polygon(rows, [(-1, 5), (3, 4), (3, 8), (-1, 7)], (255, 130, 20, 255))
    ellipse(rows, 6.0, 4.5, 1.0, 1.0, (20, 20, 30, 255))
    ellipse(rows, 14.0, 12.0, 5.0, 2.5, (240, 180, 20, 255))
    return outline(rows, (140, 90, 10, 255))


def crown():
    rows = canvas(28, 18)
    gold = (245, 190, 40, 255)
    polygon(rows, [(0, 3), (7, 10), (14, 1), (21, 10), (28, 3), (26, 18), (2, 18)], gold)
    rect(rows, 2, 13, 25, 15, (210, 140, 20, 255))
    for cx, colour in ((7, (220, 40, 60, 255)), (14, (40, 120, 230, 255)), (21, (40, 180, 90, 255))):
        ellipse(rows, cx, 14, 1.6, 1.6, colour)
    for cx in (1, 14, 27):
        ellipse(rows, cx, 2.5, 1.5, 1.5, (255, 245, 200, 255))
    return outline(rows, (120, 80, 10, 255))


def ghost():
    rows = canvas(20, 24)
    white = (240, 240, 250, 255)
    ellipse(rows, 9.5, 9.0, 9.0, 9.0, white)
    rect(rows, 1, 9, 18, 20, white)
    for x0 in (1, 7, 13):
        polygon(rows, [(x0, 20), (x0 + 3, 24), (x0 + 6, 20)], white)
    for cx in (6, 13):
        ellipse(rows, cx, 9, 1.8, 2.6, (30, 30, 60, 255))
    ellipse(rows, 9.5, 15, 2.0, 1.5, (30, 30, 60, 255))
    return outline(rows, (90, 90, 140, 255))


def butterfly():
    rows = canvas(30, 24)
    for side in (-1, 1):
        cx = 14.5 + side * 7.5
        ellipse(rows, cx, 7.5, 7.0, 6.5, (60, 140, 240, 255))
        ellipse(rows, 14.5 + side * 6.0, 17.5, 5.0, 5.0, (250, 120, 40, 255))
        ellipse(rows, cx + side * 1.5, 6.5, 2.5, 2.2, (255, 240, 120, 255))
    rect(rows, 13, 2, 16, 23, (50, 35, 35, 255))
    rect(rows, 11, 0, 11, 2, (50, 35, 35, 255))
    rect(rows, 18, 0, 18, 2, (50, 35, 35, 255))
    return outline(rows, (30, 40, 90, 255))


def tree():
    rows = canvas(24, 30)
    rect(rows, 10, 18, 13, 29, (120, 75, 40, 255))
    for cx, cy, r in ((12, 9, 8.0), (6, 13, 5.5), (18, 13, 5.5), (12, 4, 5.0)):
        ellipse(rows, cx, cy, r, r, (60, 160, 60, 255))
    for cx, cy in ((8, 8), (15, 11), (11, 14), (17, 6)):
        ellipse(rows, cx, cy, 1.0, 1.0, (230, 50, 50, 255))
    return outline(rows, (25, 80, 30, 255))


def turtle():
    rows = canvas(32, 22)
    skin, shell = (120, 190, 80, 255), (60, 130, 60, 255)
    for x, y in ((7, 5), (24, 5), (7, 17), (24, 17)):
        ellipse(rows, x, y, 3.0, 3.0, skin)
    ellipse(rows, 29.0, 11.0, 3.0, 3.0, skin)
    ellipse(rows, 15.5, 11.0, 11.0, 8.0, shell)
    for cx, cy in ((10, 8), (16, 6), (21, 8), (10, 14), (16, 16), (21, 14), (15.5, 11)):
        ellipse(rows, cx, cy, 2.2, 2.0, (150, 200, 90, 255))
    rows[10][30] = (20, 20, 20, 255)
    return outline(rows, (30, 70, 30, 255))


def octopus():
    """A big purple octopus, its eight arms curling on the track: a heavy figure."""
    rows = canvas(46, 40)
    purple = (170, 80, 200, 255)
    ellipse(rows, 22.5, 12.0, 14.0, 12.0, purple)
    for i in range(8):
        base = 11.0 + i * 23.0 / 7.0
        for t in range(22):
            x = base + (i - 3.5) * t * 0.45 + 2.0 * math.sin(t / 3.0 + i)
            y = 20.0 + t * 0.9
            ellipse(rows, x, y, 1.9, 1.4, purple)
    for cx in (17, 28):
        ellipse(rows, cx, 11, 3.2, 3.5, (255, 255, 255, 255))
        ellipse(rows, cx + 0.5, 12, 1.5, 1.8, (20, 20, 40, 255))
    for cx, cy in ((14, 4), (22, 3), (31, 5), (12, 17), (34, 17)):
        ellipse(rows, cx, cy, 1.3, 1.3, (220, 150, 240, 255))
    return outline(narrow(rows), (80, 30, 100, 255))


def rainbow_band(width=LANE_PIXELS, depth=2):
    """A rainbow across the lane, every column another hue."""
    return hue_band(width, depth)


def main():
    pictures = os.path.join(CONTENT, "pictures")
    for name, draw in (("Mushroom", mushroom), ("Fish", fish), ("Rocket", rocket), ("Cat", cat),
                       ("Flower", flower), ("Castle", castle), ("Planet", planet),
                       ("Whale", whale), ("Apple", apple), ("Duck", duck), ("Crown", crown),
                       ("Ghost", ghost), ("Butterfly", butterfly), ("Tree", tree),
                       ("Turtle", turtle), ("Octopus", octopus), ("RainbowBand", rainbow_band)):
        write_png(os.path.join(pictures, name + ".png"), draw())


if __name__ == "__main__":
    main()
