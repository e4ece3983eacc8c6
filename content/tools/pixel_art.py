"""What the picture scripts share: the content folder, a clear pixel, blank canvases, a
point-in-polygon test, a hue band and a minimal RGBA PNG writer (no libraries needed).

A picture is a list of rows, top row first, each a list of (r, g, b, a) tuples.
"""
import colorsys
import os
import struct
import zlib

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLEAR = (0, 0, 0, 0)


def write_png(path, rows):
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


def canvas(width, height):
    return [[CLEAR] * width for _ in range(height)]


def inside_polygon(points, x, y):
    """Even-odd rule: a ray to the right of (x, y) crosses the outline an odd number of times."""
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def hue_band(width, depth):
    """`depth` rows, each running once through every hue from left to right."""
    row = []
    for x in range(width):
        r, g, b = colorsys.hsv_to_rgb(x / width, 0.85, 1.0)
        row.append((int(r * 255), int(g * 255), int(b * 255), 255))
    return [list(row) for _ in range(depth)]
