#!/usr/bin/env python3
"""Writes tileable surface textures and the materials that use them:
albedo, normal and roughness maps for brick, plaster, wood planks, floor
tiles, concrete, metal, fabric and grass, into resources/Textures/Surfaces/
and resources/Materials/Surfaces/.

Every pattern repeats across the image edges (periodic noise, whole numbers
of bricks, planks and tiles), so a face of any size can tile it.

Run from anywhere: python3 tools/gen_textures.py [--size 256]
(numpy from Debian: python3-numpy). Roughness maps are half the size.
"""
import argparse
import json
import os
import struct
import zlib

import numpy as np

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


# ---------------------------------------------------------------- files

def write_png(path, img):
    """img: HxW (grey) or HxWx3 uint8. Rows filtered with Sub for smaller files."""
    img = np.ascontiguousarray(img, dtype=np.uint8)
    h, w = img.shape[:2]
    channels = 1 if img.ndim == 2 else img.shape[2]
    rows = img.reshape(h, w * channels).astype(np.int16)
    sub = rows.copy()
    sub[:, channels:] = (rows[:, channels:] - rows[:, :-channels]) % 256
    raw = b"".join(b"\x01" + r.astype(np.uint8).tobytes() for r in sub)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)

    color_type = 0 if channels == 1 else 2
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, color_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def write_json(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- noise

def value_noise(size, cells, rng):
    """Smooth periodic noise in [0, 1]: a random lattice of `cells` a side, wrapped."""
    lattice = rng.random((cells, cells))
    t = np.arange(size) * cells / size
    i0 = np.floor(t).astype(int)
    f = t - i0
    f = f * f * (3 - 2 * f)
    i1 = (i0 + 1) % cells
    i0 %= cells
    a = lattice[np.ix_(i0, i0)]
    b = lattice[np.ix_(i0, i1)]
    c = lattice[np.ix_(i1, i0)]
    d = lattice[np.ix_(i1, i1)]
    fy, fx = f[:, None], f[None, :]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(size, rng, base=4, octaves=5):
    total, amp, norm = np.zeros((size, size)), 1.0, 0.0
    for o in range(octaves):
        cells = base * 2 ** o
        if cells > size:
            break
        total += amp * value_noise(size, cells, rng)
        norm += amp
        amp *= 0.5
    return total / norm


def stretched(size, rng, along, across):
    """Noise in streaks down the image: `along` cells down it, `across` over it."""
    n = value_noise(size, across, rng)
    # Reading fewer rows of a finer lattice stretches it; whole cells keep it periodic.
    ys = (np.arange(size) * along // across) % size
    return n[ys, :]


def tint(grey, low, high):
    low, high = np.array(low, float), np.array(high, float)
    return low + (high - low) * grey[..., None]


def to_u8(x):
    return np.clip(np.round(x), 0, 255).astype(np.uint8)


def normal_map(height, strength):
    """Tangent-space normals from a periodic height field (wraps at the edges)."""
    dx = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) * 0.5
    dy = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) * 0.5
    n = np.stack([-dx * strength, dy * strength, np.ones_like(height)], axis=-1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return to_u8((n * 0.5 + 0.5) * 255)


def half(img):
    return img.reshape(img.shape[0] // 2, 2, img.shape[1] // 2, 2).mean(axis=(1, 3))


def grooves(coord, period, width):
    """1 inside a cell, falling to 0 in a groove of `width` texels at each cell edge."""
    d = np.minimum(coord % period, period - coord % period)
    return np.clip(d / max(width, 1e-6), 0, 1)


# ---------------------------------------------------------------- surfaces
# Each returns (albedo HxWx3 in 0..255, height HxW in 0..1, roughness HxW in 0..1).

def brick(s, rng):
    rows, per_row = 8, 4
    bh, bw = s / rows, s / per_row
    y, x = np.mgrid[0:s, 0:s].astype(float)
    row = (y // bh).astype(int)
    xs = x + (row % 2) * bw / 2
    col = (xs // bw).astype(int) % per_row
    mortar = np.minimum(grooves(y, bh, s / 128), grooves(xs, bw, s / 128))
    shade = rng.random((rows, per_row))[row, col]
    grain = fbm(s, rng, 16, 4)
    body = tint(0.55 * shade + 0.45 * grain, (122, 52, 38), (178, 88, 62))
    albedo = body * mortar[..., None] + np.array([172, 166, 152]) * (1 - mortar[..., None])
    height = mortar * (0.85 + 0.15 * grain)
    return albedo, height, 0.85 + 0.1 * (1 - mortar) - 0.1 * grain


def plaster(s, rng):
    n = fbm(s, rng, 4, 6)
    fine = fbm(s, rng, 32, 3)
    albedo = tint(0.6 * n + 0.4 * fine, (196, 188, 172), (230, 224, 210))
    return albedo, 0.7 * n + 0.3 * fine, 0.9 - 0.1 * fine


def wood(s, rng):
    planks = 4
    pw = s / planks
    y, x = np.mgrid[0:s, 0:s].astype(float)
    col = (x // pw).astype(int)
    seam = grooves(x, pw, s / 170)
    # Ends of planks at a different height in each column.
    ends = ((y + rng.random(planks)[col] * s) % s)
    seam = np.minimum(seam, grooves(ends, s, s / 170))
    grain = stretched(s, rng, 2, 32)
    rings = 0.5 + 0.5 * np.sin((x + 30 * fbm(s, rng, 4, 3)) * 2 * np.pi * 6 / pw)
    shade = rng.random(planks)[col]
    g = 0.45 * grain + 0.25 * rings + 0.3 * shade
    albedo = tint(g, (104, 66, 38), (170, 118, 72)) * (0.55 + 0.45 * seam[..., None])
    return albedo, seam * (0.8 + 0.2 * grain), 0.7 - 0.15 * grain


def tiles(s, rng):
    n = 4
    t = s / n
    y, x = np.mgrid[0:s, 0:s].astype(float)
    grout = np.minimum(grooves(x, t, s / 100), grooves(y, t, s / 100))
    shade = rng.random((n, n))[(y // t).astype(int), (x // t).astype(int)]
    speck = fbm(s, rng, 32, 3)
    body = tint(0.3 * shade + 0.7 * speck, (188, 190, 196), (226, 228, 232))
    albedo = body * grout[..., None] + np.array([96, 98, 104]) * (1 - grout[..., None])
    return albedo, grout, 0.35 + 0.5 * (1 - grout) + 0.1 * speck


def concrete(s, rng):
    n = fbm(s, rng, 4, 6)
    pits = (value_noise(s, 64, rng) > 0.86).astype(float) * value_noise(s, 128, rng)
    albedo = tint(0.8 * n + 0.2 * fbm(s, rng, 64, 2), (118, 118, 114), (168, 166, 160)) * (1 - 0.35 * pits[..., None])
    return albedo, n * 0.6 - pits * 0.5 + 0.4, 0.9 - 0.1 * n


def metal(s, rng):
    panels = 2
    p = s / panels
    y, x = np.mgrid[0:s, 0:s].astype(float)
    seam = np.minimum(grooves(x, p, s / 120), grooves(y, p, s / 120))
    brushed = stretched(s, rng, 1, 64)
    # Rivets near each panel's corners.
    cx, cy = (x % p) - p * 0.08, (y % p) - p * 0.08
    rivet = np.zeros((s, s))
    for ox in (0, p * 0.84):
        for oy in (0, p * 0.84):
            d = np.hypot(cx - ox, cy - oy)
            rivet = np.maximum(rivet, np.clip(1 - d / (s / 64), 0, 1))
    g = 0.7 * brushed + 0.3 * fbm(s, rng, 4, 3)
    albedo = tint(g, (120, 126, 132), (176, 182, 188)) * (0.6 + 0.4 * seam[..., None]) + 30 * rivet[..., None]
    return albedo, 0.5 * seam + 0.5 * rivet, 0.35 + 0.25 * (1 - g)


def fabric(s, rng):
    threads = 64
    y, x = np.mgrid[0:s, 0:s].astype(float)
    warp = 0.5 + 0.5 * np.sin(x * 2 * np.pi * threads / s)
    weft = 0.5 + 0.5 * np.sin(y * 2 * np.pi * threads / s)
    over = ((x * threads // s + y * threads // s) % 2).astype(float)
    weave = over * warp + (1 - over) * weft
    n = fbm(s, rng, 8, 4)
    albedo = tint(0.6 * weave + 0.4 * n, (44, 62, 104), (78, 100, 150))
    return albedo, weave, 0.95 - 0.05 * weave


def grass(s, rng):
    n = fbm(s, rng, 4, 5)
    blades = stretched(s, rng, 8, 128)
    g = 0.5 * n + 0.5 * blades
    albedo = tint(g, (62, 98, 40), (120, 160, 70))
    return albedo, blades, 0.95 - 0.05 * blades


# name: (pattern, seed, normal strength, tiles a metre on level boxes, roughness scale)
SURFACES = {
    "Brick": (brick, 11, 6.0, 0.5, 1.0),
    "Plaster": (plaster, 12, 1.5, 0.35, 1.0),
    "WoodPlanks": (wood, 13, 4.0, 0.5, 1.0),
    "FloorTiles": (tiles, 14, 5.0, 0.5, 0.8),
    "Concrete": (concrete, 15, 3.0, 0.3, 1.0),
    "Metal": (metal, 16, 4.0, 0.5, 0.7),
    "Fabric": (fabric, 17, 2.0, 1.0, 1.0),
    "Grass": (grass, 18, 3.0, 0.4, 1.0),
}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--size", type=int, default=256, choices=(64, 128, 256, 512))
    size = ap.parse_args().size
    for name, (pattern, seed, strength, per_metre, rough_scale) in SURFACES.items():
        albedo, height, rough = pattern(size, np.random.default_rng(seed))
        base = "Textures/Surfaces/" + name
        write_png(base + "Albedo.png", to_u8(albedo))
        write_png(base + "Normal.png", normal_map(height * size / 256.0, strength))
        write_png(base + "Roughness.png", to_u8(half(np.clip(rough, 0, 1)) * 255))
        write_json("Materials/Surfaces/" + name + ".mat.json", {
            "texture": base + "Albedo", "normalMap": base + "Normal", "roughnessMap": base + "Roughness",
            "roughness": round(rough_scale, 2), "filter": "linear", "worldUv": per_metre})


if __name__ == "__main__":
    main()
