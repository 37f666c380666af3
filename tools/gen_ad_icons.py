#!/usr/bin/env python3
"""The coin icon of the reward message (resources/Textures/UI/coins.png):
a gold coin with a rim, an inner ring and a shine. Python standard library only."""
import math
import os
import struct
import zlib

import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import RES, write_png  # noqa: E402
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


if __name__ == "__main__":
    write_png(os.path.join(RES, "Textures", "UI", "coins.png"), SIZE, SIZE, coin_pixel)
