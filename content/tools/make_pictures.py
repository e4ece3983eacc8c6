#!/usr/bin/env python3
"""Draws the game's pictures and sprites and writes them as PNG files.

Run from anywhere: python3 content/tools/make_pictures.py
Every picture is drawn here from simple shapes, so the files can be made again at any time.
"""
import colorsys
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
CLEAR = (0, 0, 0, 0)


def write_png(path, rows):
    """rows: list of rows, top row first, each a list of (r, g, b, a) tuples."""
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\x00" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def from_art(art, palette):
    return [[palette[c] for c in line] for line in art]


def heart():
    art = [
        "................",
        "................",
        "...kkk....kkk...",
        "..krrrk..krrrk..",
        ".krrwrrkkrrrrrk.",
        ".krwwrrrrrrrrrk.",
        ".krwrrrrrrrrrrk.",
        ".krrrrrrrrrrrrk.",
        "..krrrrrrrrrrk..",
        "...krrrrrrrrk...",
        "....krrrrrrk....",
        ".....krrrrk.....",
        "......krrk......",
        ".......kk.......",
        "................",
        "................",
    ]
    palette = {".": CLEAR, "k": (90, 10, 30, 255), "r": (235, 40, 70, 255), "w": (255, 200, 210, 255)}
    return from_art(art, palette)


def smiley():
    art = [
        ".....kkkkkk.....",
        "...kkyyyyyykk...",
        "..kyyyyyyyyyyk..",
        ".kyyyyyyyyyyyyk.",
        ".kyyykkyykkyyyk.",
        "kyyyykkyykkyyyyk",
        "kyyyykkyykkyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyykyyyyyyyykyyk",
        "kyyykyyyyyykyyyk",
        ".kyyykkkkkkyyyk.",
        ".kyyyyyyyyyyyyk.",
        "..kyyyyyyyyyyk..",
        "...kkyyyyyykk...",
        ".....kkkkkk.....",
    ]
    palette = {".": CLEAR, "k": (60, 40, 10, 255), "y": (255, 210, 40, 255)}
    return from_art(art, palette)


def star(size=32):
    """A five-pointed star, gold with an orange rim, on a clear ground."""
    cx = cy = (size - 1) / 2.0
    outer = size * 0.48
    inner = outer * 0.42
    points = []
    for i in range(10):
        angle = math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))

    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if not inside(x, y):
                row.append(CLEAR)
                continue
            rim = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            row.append((230, 120, 20, 255) if rim else (255, 215, 60, 255))
        rows.append(row)
    # A shine near the upper left arm.
    for x, y in ((13, 10), (14, 10), (13, 11)):
        if rows[y][x] != CLEAR:
            rows[y][x] = (255, 250, 210, 255)
    return rows


def rainbow(width=24, depth=3):
    row = []
    for x in range(width):
        r, g, b = colorsys.hsv_to_rgb(x / width, 0.85, 1.0)
        row.append((int(r * 255), int(g * 255), int(b * 255), 255))
    return [list(row) for _ in range(depth)]


def saw_icon(rim, body, teeth, size=64):
    """A round saw blade seen from above: teeth around a disc with a hub."""
    rows = []
    c = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            angle = math.atan2(dy, dx)
            tooth = 0.5 + 0.5 * math.cos(angle * teeth)
            edge = size * 0.40 + tooth * size * 0.08
            if r <= size * 0.08:
                row.append((40, 40, 40, 255))
            elif r <= size * 0.14:
                row.append((200, 200, 200, 255))
            elif r <= size * 0.36:
                row.append(body)
            elif r <= edge:
                row.append(rim)
            else:
                row.append(CLEAR)
        rows.append(row)
    return rows


def coin(size=32):
    rows = []
    c = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            r = math.hypot(x - c, y - c)
            if r > size * 0.47:
                row.append(CLEAR)
            elif r > size * 0.38:
                row.append((220, 150, 20, 255))
            elif abs(x - c) < 2 and abs(y - c) < size * 0.22:
                row.append((230, 160, 30, 255))
            else:
                row.append((255, 210, 60, 255))
        rows.append(row)
    return rows


def main():
    pictures = os.path.join(CONTENT, "pictures")
    sprites = os.path.join(CONTENT, "sprites")
    write_png(os.path.join(pictures, "Heart.png"), heart())
    write_png(os.path.join(pictures, "Smiley.png"), smiley())
    write_png(os.path.join(pictures, "Star.png"), star())
    write_png(os.path.join(pictures, "Rainbow.png"), rainbow())
    write_png(os.path.join(sprites, "SawClassic.png"), saw_icon((170, 175, 185, 255), (110, 115, 125, 255), 12))
    write_png(os.path.join(sprites, "SawEmber.png"), saw_icon((255, 140, 30, 255), (200, 40, 20, 255), 8))
    write_png(os.path.join(sprites, "SawFrost.png"), saw_icon((150, 230, 255, 255), (40, 110, 200, 255), 16))
    write_png(os.path.join(sprites, "Coin.png"), coin())


if __name__ == "__main__":
    main()
