#!/usr/bin/env python3
"""Draws the sprites of the win, lose, settings and loading screens and writes them as PNG files.

Run from anywhere: python3 content/tools/make_screen_sprites.py
Shapes are white or light so that an Image's colour tints them; each is drawn at about the
aspect it is shown at, since images stretch their sprite to their rectangle. Edges are smoothed
by sampling every pixel 4 × 4 times.
"""
import math
import os

from pixel_art import CLEAR, CONTENT, write_png

SAMPLES = 4


def draw(width, height, inside):
    """inside(x, y) -> (r, g, b, a) or None for a point in pixel units, y downwards."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if colour:
                        a = colour[3] / 255.0
                        for i in range(3):
                            acc[i] += colour[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            if acc[3] == 0:
                row.append(CLEAR)
            else:
                row.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(255 * acc[3] / n)),))
        rows.append(row)
    return rows


def rounded_box_distance(x, y, width, height, radius):
    """Signed distance from the edge of a rounded box filling width × height (negative inside)."""
    qx = abs(x - width / 2.0) - (width / 2.0 - radius)
    qy = abs(y - height / 2.0) - (height / 2.0 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def panel(width=180, height=220, radius=22, rim=5):
    """A card with a light rim and a faint shade towards its foot."""
    def inside(x, y):
        d = rounded_box_distance(x, y, width, height, radius)
        if d > 0:
            return None
        if d > -rim:
            return (215, 222, 235, 255)
        shade = int(18 * y / height)
        return (255 - shade, 255 - shade, 255 - shade // 2, 255)
    return draw(width, height, inside)


def button(width=160, height=56, radius=26):
    """A pill with a darker lip at its foot, so it reads as pressable."""
    lip = 6

    def inside(x, y):
        if rounded_box_distance(x, y, width, height, radius) > 0:
            return None
        if rounded_box_distance(x, y + lip, width, height, radius) > 0:
            return (175, 175, 175, 255)
        highlight = 255 if y < height * 0.35 else 240
        return (highlight, highlight, highlight, 255)
    return draw(width, height, inside)


def switch_track(width=120, height=60):
    def inside(x, y):
        if rounded_box_distance(x, y, width, height, height / 2.0) > 0:
            return None
        return (255, 255, 255, 255)
    return draw(width, height, inside)


def switch_knob(size=56):
    """A round knob with a white ring, so it stands out on a track of a similar colour."""
    c = size / 2.0

    def inside(x, y):
        r = math.hypot(x - c, y - c)
        if r > c:
            return None
        if r > c - 5:
            return (255, 255, 255, 255)
        return (235, 235, 235, 255)
    return draw(size, size, inside)


def close_cross(size=48, thickness=7):
    c = size / 2.0
    reach = size * 0.36

    def inside(x, y):
        u = (x - c + y - c) / math.sqrt(2)
        v = (x - c - (y - c)) / math.sqrt(2)
        on_a = abs(u) <= thickness / 2.0 and abs(v) <= reach
        on_b = abs(v) <= thickness / 2.0 and abs(u) <= reach
        return (255, 255, 255, 255) if on_a or on_b else None
    return draw(size, size, inside)


def star_badge(size=96, points=5):
    """A five-pointed star with a gold rim."""
    c = size / 2.0
    outer = size * 0.48
    inner = outer * 0.45

    def radius_at(angle):
        sector = math.pi / points
        a = (angle + math.pi / 2) % (2 * sector)
        t = abs(a - sector) / sector  # 1 at a point, 0 between points
        # straight edges between the point and the inner corner
        p = (outer * math.cos(0), outer * math.sin(0))
        q = (inner * math.cos(sector), inner * math.sin(sector))
        theta = (1 - t) * sector
        dx, dy = q[0] - p[0], q[1] - p[1]
        denom = math.sin(theta) * dx - math.cos(theta) * dy
        return (p[1] * dx - p[0] * dy) / denom if denom else outer

    def inside(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        edge = radius_at(math.atan2(dy, dx))
        if r > edge:
            return None
        if r > edge - 6:
            return (225, 150, 20, 255)
        return (255, 212, 60, 255)
    return draw(size, size, inside)


def main():
    sprites = os.path.join(CONTENT, "sprites")
    write_png(os.path.join(sprites, "ScreenPanel.png"), panel())
    write_png(os.path.join(sprites, "ScreenButton.png"), button())
    write_png(os.path.join(sprites, "SwitchTrack.png"), switch_track())
    write_png(os.path.join(sprites, "SwitchKnob.png"), switch_knob())
    write_png(os.path.join(sprites, "CloseCross.png"), close_cross())
    write_png(os.path.join(sprites, "WinStar.png"), star_badge())


if __name__ == "__main__":
    main()
