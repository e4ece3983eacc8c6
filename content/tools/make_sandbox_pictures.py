#!/usr/bin/env python3
"""Draws the pixel-art figures of the sandbox scene (demo01) and writes them as PNG files.

Run from anywhere: python3 content/tools/make_sandbox_pictures.py
Each figure is drawn from circles, ellipses and polygons on a 36 x 36 design grid and sampled
at SIZE x SIZE pixels; only fully opaque pixels become cubes. The script prints how many cubes each figure builds.
"""
import math
import os

from pixel_art import CONTENT, canvas, inside_polygon, write_png

DESIGN = 36.0
SIZE = 48


def paint(rows, inside, colour):
    """Paints every pixel whose centre, on the design grid (x right, y up, 0 at the bottom
    left), is inside."""
    k = DESIGN / SIZE
    for row in range(SIZE):
        for x in range(SIZE):
            if inside((x + 0.5) * k, (SIZE - row - 0.5) * k):
                rows[row][x] = colour


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    return lambda x, y: inside_polygon(points, x, y)


def sunflower():
    rows = canvas(SIZE, SIZE)
    for i in range(12):
        a = i * math.pi / 6
        paint(rows, ellipse(18 + 11 * math.cos(a), 18 + 11 * math.sin(a), 5, 5), (255, 204, 32, 255))
    paint(rows, disc(18, 18, 9), (122, 72, 30, 255))
    for i in range(8):
        a = i * math.pi / 4 + 0.3
        paint(rows, disc(18 + 5 * math.cos(a), 18 + 5 * math.sin(a), 1.2), (70, 40, 16, 255))
    return rows


def fish():
    rows = canvas(SIZE, SIZE)
    paint(rows, polygon([(4, 8), (4, 28), (12, 18)]), (255, 120, 40, 255))
    paint(rows, ellipse(20, 18, 13, 10), (255, 150, 50, 255))
    for x in (16, 22):
        paint(rows, lambda px, py, x=x: abs(px - x) < 1.5 and ((px - 20) / 13) ** 2 + ((py - 18) / 10) ** 2 <= 1,
              (255, 250, 240, 255))
    paint(rows, disc(27, 21, 2.2), (255, 255, 255, 255))
    paint(rows, disc(27.5, 21, 1.1), (20, 20, 30, 255))
    return rows


def mushroom():
    rows = canvas(SIZE, SIZE)
    paint(rows, box(13, 2, 23, 17), (245, 232, 205, 255))
    paint(rows, lambda x, y: y >= 15 and ((x - 18) / 17) ** 2 + ((y - 15) / 18) ** 2 <= 1, (220, 40, 40, 255))
    for cx, cy, r in ((10, 21, 3), (18, 27, 3.5), (26, 21, 3), (18, 18, 2)):
        paint(rows, disc(cx, cy, r), (255, 255, 255, 255))
    return rows


def rocket():
    rows = canvas(SIZE, SIZE)
    paint(rows, polygon([(8, 4), (13, 12), (13, 4)]), (60, 120, 220, 255))
    paint(rows, polygon([(28, 4), (23, 12), (23, 4)]), (60, 120, 220, 255))
    paint(rows, box(13, 4, 23, 26), (235, 238, 245, 255))
    paint(rows, polygon([(13, 26), (23, 26), (18, 35)]), (220, 50, 60, 255))
    paint(rows, disc(18, 19, 3.2), (60, 120, 220, 255))
    paint(rows, disc(18, 19, 2), (170, 220, 255, 255))
    paint(rows, polygon([(14, 4), (22, 4), (18, 0)]), (255, 170, 30, 255))
    return rows


def planet():
    rows = canvas(SIZE, SIZE)
    paint(rows, lambda x, y: 15 <= math.hypot((x - 18) / 1.0, (y - 18) / 0.42) <= 17.5, (240, 210, 120, 255))
    paint(rows, disc(18, 18, 10), (120, 90, 200, 255))
    paint(rows, lambda x, y: disc(18, 18, 10)(x, y) and int(y) % 5 == 0, (160, 130, 235, 255))
    paint(rows, lambda x, y: 15 <= math.hypot(x - 18, (y - 18) / 0.42) <= 17.5 and y < 18, (240, 210, 120, 255))
    return rows


def tree():
    rows = canvas(SIZE, SIZE)
    paint(rows, box(15, 1, 21, 12), (130, 84, 44, 255))
    for cx, cy, r in ((18, 24, 10), (10, 18, 7), (26, 18, 7), (18, 15, 6)):
        paint(rows, disc(cx, cy, r), (60, 170, 70, 255))
    for cx, cy in ((12, 24), (22, 28), (25, 18), (16, 18)):
        paint(rows, disc(cx, cy, 1.6), (230, 40, 50, 255))
    return rows


FIGURES = {
    "SandboxSunflower": sunflower,
    "SandboxFish": fish,
    "SandboxMushroom": mushroom,
    "SandboxRocket": rocket,
    "SandboxPlanet": planet,
    "SandboxTree": tree,
}


def main():
    total = 0
    for name, draw in FIGURES.items():
        rows = draw()
        cubes = sum(1 for row in rows for pixel in row if pixel[3] == 255)
        total += cubes
        print(f"{name}: {cubes} cubes")
        write_png(os.path.join(CONTENT, "pictures", name + ".png"), rows)
    print(f"all figures: {total} cubes")


if __name__ == "__main__":
    main()
