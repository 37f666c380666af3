#!/usr/bin/env python3
"""The coin icon of the reward message (resources/Textures/UI/coins.png):
a gold coin with a rim, an inner ring and a shine. Python standard library only."""
import math
import os
import struct
import zlib

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SIZE = 64

GOLD = (242, 182, 48)
RIM = (176, 125, 26)
RING = (255, 213, 74)
SHINE = (255, 244, 200)


def coin_pixel(x, y):
    c = (SIZE - 1) / 2
    d = math.hypot(x - c, y - c)
    if d > 30.5:
        return (0, 0, 0, 0)
    alpha = int(255 * min(1.0, 30.5 - d + 0.5))  # soft edge
    if d > 26:
        rgb = RIM
    elif 19 < d < 22:
        rgb = RING
    else:
        rgb = GOLD
    if math.hypot(x - c + 9, y - c + 9) < 5:
        rgb = SHINE
    return rgb + (alpha,)


def write_png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png(os.path.join(RES, "Textures", "UI", "coins.png"), SIZE, SIZE, coin_pixel)
