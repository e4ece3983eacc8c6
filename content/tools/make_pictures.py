#!/usr/bin/env python3
"""Draws the game's pictures and sprites and writes them as PNG files.

Run from anywhere: python3 content/tools/make_pictures.py
Every picture is drawn here from simple shapes, so the files can be made again at any time.
"""
import math
import os

from pixel_art import CLEAR, CONTENT, hue_band, inside_polygon, write_png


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
        return inside_polygon(points, x, y)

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


def rounded_rect(width, height, radius, fill, rim=None, rim_width=0, shade=0.0):
    """A rounded rectangle filling the picture; `shade` darkens the lower half a little."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            cx = min(max(x + 0.5, radius), width - radius)
            cy = min(max(y + 0.5, radius), height - radius)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d > radius:
                row.append(CLEAR)
                continue
            inner = radius - d
            edge = min(inner, x + 0.5, width - x - 0.5, y + 0.5, height - y - 0.5) if d == 0 else inner
            if rim and edge < rim_width:
                row.append(rim)
                continue
            k = 1.0 - shade * max(0.0, (y - height / 2) / (height / 2))
            row.append((int(fill[0] * k), int(fill[1] * k), int(fill[2] * k), fill[3]))
        rows.append(row)
    # The straight edges get the rim too.
    if rim:
        for y in range(height):
            for x in range(width):
                if rows[y][x] != CLEAR and min(x, y, width - 1 - x, height - 1 - y) < rim_width:
                    rows[y][x] = rim
    return rows


def money_coin(size=96):
    """The HUD's coin: a gold disc with a rim and a raised dollar sign."""
    rows = coin(size)
    c = (size - 1) / 2.0
    mark = (200, 120, 10, 255)
    s_height = size * 0.24
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            # An S of two half rings, and the bar through it.
            upper = math.hypot(dx, dy + s_height / 2)
            lower = math.hypot(dx, dy - s_height / 2)
            ring = s_height / 2
            width = size * 0.045
            in_upper = abs(upper - ring) < width and not (dx > 0 and dy > -s_height / 2 and dy < 0)
            in_lower = abs(lower - ring) < width and not (dx < 0 and dy < s_height / 2 and dy > 0)
            bar = abs(dx) < width * 0.8 and abs(dy) < s_height * 1.25
            if in_upper or in_lower or bar:
                rows[y][x] = mark
    return rows


def gear(size=96):
    """The settings icon: a white cog with a hole."""
    rows = []
    c = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            angle = math.atan2(dy, dx)
            tooth = 1.0 if math.cos(angle * 8) > 0.2 else 0.0
            outer = size * (0.36 + 0.10 * tooth)
            if size * 0.14 < r <= outer:
                row.append((255, 255, 255, 255))
            else:
                row.append(CLEAR)
        rows.append(row)
    return rows


def lock(size=64):
    """A padlock for the offers the money does not cover."""
    rows = [[CLEAR] * size for _ in range(size)]
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            dx = x - c
            body = size * 0.2 <= x <= size * 0.8 and size * 0.45 <= y <= size * 0.9
            shackle = abs(math.hypot(dx, y - size * 0.45) - size * 0.2) < size * 0.06 and y < size * 0.45
            if body:
                hole = abs(dx) < size * 0.05 and size * 0.58 <= y <= size * 0.75
                rows[y][x] = (60, 60, 70, 255) if hole else (235, 235, 240, 255)
            elif shackle:
                rows[y][x] = (235, 235, 240, 255)
    return rows


def capsule_distance(x, y, ax, ay, bx, by, radius):
    """Signed distance from a capsule round the segment a-b (negative inside)."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - t * vx, y - ay - t * vy) - radius


def hand(size=96):
    """The steering hint's hand: a white hand pointing up, outlined dark so it shows on sand."""
    s = size / 96.0
    parts = [
        (48, 14, 48, 52, 8.5),   # the pointing finger
        (60, 46, 60, 58, 7.5),   # the folded fingers
        (70, 50, 70, 60, 7),
        (30, 60, 40, 50, 7),     # the thumb
        (48, 66, 58, 66, 17),    # the palm
    ]
    outline = 4.0 * s
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = min(capsule_distance(x + 0.5, y + 0.5, ax * s, ay * s, bx * s, by * s, r * s)
                    for ax, ay, bx, by, r in parts)
            if d > outline:
                row.append(CLEAR)
            elif d > 0:
                row.append((30, 38, 60, 255))
            else:
                row.append((255, 255, 255, 255))
        rows.append(row)
    return rows


def main():
    pictures = os.path.join(CONTENT, "pictures")
    sprites = os.path.join(CONTENT, "sprites")
    write_png(os.path.join(pictures, "Heart.png"), heart())
    write_png(os.path.join(pictures, "Smiley.png"), smiley())
    write_png(os.path.join(pictures, "Star.png"), star())
    write_png(os.path.join(pictures, "Rainbow.png"), hue_band(24, 3))
    write_png(os.path.join(sprites, "SawClassic.png"), saw_icon((170, 175, 185, 255), (110, 115, 125, 255), 12))
    write_png(os.path.join(sprites, "SawEmber.png"), saw_icon((255, 140, 30, 255), (200, 40, 20, 255), 8))
    write_png(os.path.join(sprites, "SawFrost.png"), saw_icon((150, 230, 255, 255), (40, 110, 200, 255), 16))
    write_png(os.path.join(sprites, "SawVenom.png"), saw_icon((140, 240, 60, 255), (110, 40, 150, 255), 6))
    write_png(os.path.join(sprites, "SawStorm.png"), saw_icon((255, 225, 77, 255), (31, 42, 85, 255), 5))
    write_png(os.path.join(sprites, "Coin.png"), coin())
    write_png(os.path.join(sprites, "MoneyCoin.png"), money_coin())
    write_png(os.path.join(sprites, "Gear.png"), gear())
    write_png(os.path.join(sprites, "Lock.png"), lock())
    # Screen pieces, drawn at the proportions they are shown at so their corners stay round.
    write_png(os.path.join(sprites, "HudPill.png"), rounded_rect(131, 50, 25, (20, 30, 50, 200)))
    write_png(os.path.join(sprites, "HintPill.png"), rounded_rect(210, 50, 25, (20, 30, 50, 200)))
    # A white pill for images that tint it (the floating text of a gate, the progress bar).
    write_png(os.path.join(sprites, "WhitePill.png"), rounded_rect(131, 50, 25, (255, 255, 255, 255)))
    write_png(os.path.join(sprites, "Hand.png"), hand())
    write_png(os.path.join(sprites, "RoundButton.png"), rounded_rect(96, 96, 48, (20, 30, 50, 200)))
    write_png(os.path.join(sprites, "ShopPanel.png"),
              rounded_rect(170, 120, 14, (250, 246, 236, 245), rim=(60, 70, 95, 255), rim_width=3))
    write_png(os.path.join(sprites, "OfferCard.png"),
              rounded_rect(100, 180, 12, (255, 255, 255, 255), rim=(205, 210, 222, 255), rim_width=3))
    write_png(os.path.join(sprites, "BuyButton.png"),
              rounded_rect(135, 60, 20, (60, 190, 90, 255), rim=(30, 120, 55, 255), rim_width=3, shade=0.25))
    write_png(os.path.join(sprites, "GreyButton.png"),
              rounded_rect(135, 60, 20, (150, 155, 165, 255), rim=(110, 112, 120, 255), rim_width=3, shade=0.2))
    write_png(os.path.join(sprites, "FreeButton.png"),
              rounded_rect(135, 60, 20, (250, 170, 40, 255), rim=(190, 110, 20, 255), rim_width=3, shade=0.25))


if __name__ == "__main__":
    main()
