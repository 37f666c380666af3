#!/usr/bin/env python3
"""Writes the player's content: the model Models/Player (the blocky character
with texture-atlas UVs), the skins Skins/Players/0..7 (atlas texture,
material and template with the skin's stats; each its own colours and a hat
or a mask), the head-hiding material Skins/HideHead (outside the skins folder,
which the shop lists), and
the footstep and punch sounds with their templates, and the sprites of the
controls layer and the life-lost window. Run from anywhere:
    python3 tools/gen_player.py
"""
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_models  # noqa: E402  (skeleton, glTF writer and clips are shared with the other characters)
import scenekit  # noqa: E402
from scenekit import RES  # noqa: E402

CELL = 16
# Atlas: one row per slot (head, body, legs), two parts per row, four face kinds per part.
ROWS = {"head": 0, "body": 1, "legs": 2}
FACE_COLUMNS = {"front": 0, "back": 1, "side": 2, "cap": 3}
W, H = CELL * 8, CELL * 3
# The second part of each row: the nose, the arms, the hips.
SECOND_PART = {"Head": None, "Neck": 0, "Spine": 0, "ArmL": 1, "ArmR": 1, "Hips": 1, "LegL": 0, "LegR": 0}


def face_kind(normal):
    if normal[2] > 0.5:
        return "front"
    if normal[2] < -0.5:
        return "back"
    if abs(normal[0]) > 0.5:
        return "side"
    return "cap"


class AtlasMeshBuilder(gen_models.MeshBuilder):
    """Maps each box face into its cell of the skin atlas instead of the whole texture."""
    keeps_uv = True  # each face shows its own cell, so faces keep their own edge vertices

    def face_uv(self, slot, joint, size, normal, u, v, opts):
        u, v = super().face_uv(slot, joint, size, normal, u, v, opts)
        part = opts.get("part", SECOND_PART.get(self.joint_names[joint]) or 0)
        col = part * 4 + FACE_COLUMNS[face_kind(normal)]
        # Half a texel in from the edges so nearest sampling stays in the cell.
        inset = 0.5 / CELL
        return [(col + inset + u * (1 - 2 * inset)) * CELL / W, (ROWS[slot] + inset + v * (1 - 2 * inset)) * CELL / H]


# The player's rig carries the usual humanoid bone names (two more spine bones
# between spine and neck), so extras can find e.g. the head at a fixed path.
MIXAMO = {"Hips": "mixamorig_Hips", "Spine": "mixamorig_Spine", "Neck": "mixamorig_Neck", "Head": "mixamorig_Head",
          "ArmL": "mixamorig_LeftArm", "ArmR": "mixamorig_RightArm", "LegL": "mixamorig_LeftUpLeg",
          "LegR": "mixamorig_RightUpLeg"}
UPPER_SPINE = "mixamorig_Spine2"


def player_skeleton():
    """The shared character skeleton, renamed, with Spine1 and Spine2 carrying the neck and arms."""
    s = gen_models.character_skeleton()
    spine, neck = s.world("Spine"), s.world("Neck")
    between = lambda f: tuple(spine[i] + (neck[i] - spine[i]) * f for i in range(3))
    joints = []
    for name, parent, pos in s.joints:
        new_parent = UPPER_SPINE if name in ("Neck", "ArmL", "ArmR") else MIXAMO.get(parent)
        joints.append((MIXAMO[name], new_parent, pos))
        if name == "Spine":
            joints.append(("mixamorig_Spine1", "mixamorig_Spine", between(1 / 3)))
            joints.append((UPPER_SPINE, "mixamorig_Spine1", between(2 / 3)))
    s.joints = joints
    s.index = {j[0]: i for i, j in enumerate(joints)}
    return s


def player_clips():
    return {clip: {(MIXAMO[joint], path): keys for (joint, path), keys in tracks.items()}
            for clip, tracks in gen_models.character_clips().items()}


def player_model():
    s = player_skeleton()
    plain = {v: k for k, v in MIXAMO.items()}
    AtlasMeshBuilder.joint_names = [plain.get(j[0], "Spine") for j in s.joints]
    boxes = [(slot, MIXAMO[joint], center, size, *opts) for slot, joint, center, size, *opts in gen_models.CHARACTER_BOXES]
    colors = [[0.8, 0.8, 0.8]] * 3
    saved_out, saved_builder = gen_models.OUT, gen_models.MeshBuilder
    gen_models.OUT = os.path.join(RES, "Models")
    gen_models.MeshBuilder = AtlasMeshBuilder
    try:
        gen_models.build("Player", s, boxes, colors, player_clips())
    finally:
        gen_models.OUT, gen_models.MeshBuilder = saved_out, saved_builder
    gen_models.OUT = os.path.join(RES, "Models")
    gen_models.write_graph("Player")


# ---------- skins ----------

def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


class Atlas:
    def __init__(self):
        self.px = [[(255, 0, 255)] * W for _ in range(H)]

    def cell(self, slot, part, face, fn):
        """fn(x, y) -> colour for the 16x16 cell; x right, y down."""
        ox = (part * 4 + FACE_COLUMNS[face]) * CELL
        oy = ROWS[slot] * CELL
        for y in range(CELL):
            for x in range(CELL):
                self.px[oy + y][ox + x] = fn(x, y)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in (p[0], p[1], p[2], 255)) for row in self.px)
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def noisy(c, rnd, amount=0.06):
    return shade(c, 1 + rnd.uniform(-amount, amount))


def paint_skin(look):
    rnd = random.Random(look["seed"])
    a = Atlas()
    skin, hair, eye = hexrgb(look["skin"]), hexrgb(look["hair"]), hexrgb(look["eyes"])
    shirt, trim, pants, shoes = hexrgb(look["shirt"]), hexrgb(look["trim"]), hexrgb(look["pants"]), hexrgb(look["shoes"])
    mask = look.get("mask")
    hair_rows = look.get("hair_rows", 4)

    hat = look.get("hat")
    band = look.get("eyeband")

    def hat_px(y):
        """The hat over the top rows (a band of another colour at its rim), else None."""
        if not hat or y >= hat["rows"]:
            return None
        return noisy(hexrgb(hat["band"] if y == hat["rows"] - 1 else hat["color"]), rnd)

    def face(x, y):
        if hat_px(y):
            return hat_px(y)
        if y < hair_rows:
            return noisy(hair, rnd)
        if band and 5 <= y <= 8 and not (y in (6, 7) and x in (4, 5, 10, 11)):
            return noisy(hexrgb(band), rnd)
        if look.get("patch") and 5 <= y <= 8 and 9 <= x <= 12:
            return hexrgb("#101010")
        if mask and y >= 8:
            return noisy(hexrgb(mask), rnd)
        if y in (6, 7) and x in (4, 5, 10, 11):
            return eye if not look.get("visor") else hexrgb(look["visor"])
        if look.get("visor") and 5 <= y <= 8 and 3 <= x <= 12:
            return shade(hexrgb(look["visor"]), 0.7)
        if y == 11 and 6 <= x <= 9 and not mask:
            return shade(skin, 0.65)
        return noisy(skin, rnd, 0.03)

    a.cell("head", 0, "front", face)
    a.cell("head", 0, "back", lambda x, y: hat_px(y) or (noisy(hair, rnd) if y < 12 or mask is None and y < 13
                                                        else noisy(skin, rnd, 0.03)))
    a.cell("head", 0, "side", lambda x, y: hat_px(y) or (
        noisy(hexrgb(band), rnd) if band and 5 <= y <= 8 else
        noisy(hair, rnd) if y < hair_rows or (x > 10 and y < 12) else noisy(skin, rnd, 0.03)))
    a.cell("head", 0, "cap", lambda x, y: noisy(hexrgb(hat["color"]), rnd) if hat else noisy(hair, rnd))
    nose = hexrgb(mask) if mask else shade(skin, 0.9)
    for f in FACE_COLUMNS:
        a.cell("head", 1, f, lambda x, y: nose)

    emblem = hexrgb(look["emblem"])
    def torso_front(x, y):
        if y < 2:
            return noisy(trim, rnd)
        if 5 <= y <= 9 and 5 <= x <= 10 and look["emblem_shape"](x - 5, y - 5):
            return emblem
        if y >= 13:
            return noisy(trim, rnd)
        return noisy(shirt, rnd)
    a.cell("body", 0, "front", torso_front)
    a.cell("body", 0, "back", lambda x, y: noisy(trim if y < 2 or y >= 13 else shirt, rnd))
    a.cell("body", 0, "side", lambda x, y: noisy(trim if y < 2 or y >= 13 else shirt, rnd))
    a.cell("body", 0, "cap", lambda x, y: noisy(skin if look.get("bare_neck", True) else shirt, rnd, 0.03))
    sleeve_rows = look.get("sleeve_rows", 9)
    for f in ("front", "back", "side"):
        # The last two rows are the hand (its own box), above it sleeve, cuff and forearm.
        a.cell("body", 1, f, lambda x, y: noisy(hexrgb(look.get("hands", look["skin"])), rnd, 0.03) if y >= 14 else
               noisy(shirt, rnd) if y < sleeve_rows else noisy(trim, rnd) if y == sleeve_rows else
               noisy(hexrgb(look.get("forearm", look.get("hands", look["skin"]))), rnd, 0.03))
    a.cell("body", 1, "cap", lambda x, y: noisy(shirt, rnd))

    for f in ("front", "back", "side"):
        a.cell("legs", 0, f, lambda x, y: noisy(shoes, rnd) if y >= 13 else
               (shade(pants, 0.8) if f == "front" and x in (7, 8) and y < 10 else noisy(pants, rnd)))
    a.cell("legs", 0, "cap", lambda x, y: noisy(shoes, rnd))
    belt = hexrgb(look["belt"])
    for f in FACE_COLUMNS:
        a.cell("legs", 1, f, lambda x, y: (hexrgb(look["buckle"]) if f == "front" and 6 <= x <= 9 and 4 <= y <= 11
                                          else noisy(belt, rnd)) if f != "cap" else noisy(pants, rnd))
    return a


def star(x, y):
    return (x in (2, 3) or y == 2) and not (x in (0, 5) and y in (0, 4))


def leaf(x, y):
    return abs(x - 2.5) + abs(y - 2) < 3


def ring(x, y):
    d = (x - 2.5) ** 2 + (y - 2) ** 2
    return 2 <= d <= 6.5


def bolt(x, y):
    return (x + y) in (4, 5) or (y == 2 and 1 <= x <= 4)


SKINS = [
    {"name": "Classic", "desc": "A trusty explorer.", "lifes": 3, "speed": 4.0, "power": 10, "cool": 4.0, "jump": 1.5,
     "price": 0, "seed": 1, "skin": "#f0c8a0", "hair": "#5a3a1e", "eyes": "#1e2a44", "shirt": "#e8602c", "trim": "#b8431a",
     "emblem": "#ffe36b", "emblem_shape": star, "pants": "#2f4e8e", "shoes": "#3a2a20", "belt": "#4a3020", "buckle": "#d8b040",
     "hat": {"color": "#d22b2b", "band": "#ffffff", "rows": 4}},
    {"name": "Ranger", "desc": "Quick on forest paths.", "lifes": 3, "speed": 4.6, "power": 12, "cool": 3.5, "jump": 1.6,
     "price": 150, "seed": 2, "skin": "#d9a577", "hair": "#2e6b2f", "hair_rows": 5, "eyes": "#2b1a10", "shirt": "#3f8f3a",
     "trim": "#2a5e27", "emblem": "#c9e86b", "emblem_shape": leaf, "pants": "#8a7a52", "shoes": "#4a3a22",
     "belt": "#5e4a2a", "buckle": "#b0b0a0",
     "hat": {"color": "#7a5a2a", "band": "#2e6b2f", "rows": 5}},
    {"name": "Ninja", "desc": "Silent and hard to catch.", "lifes": 4, "speed": 5.0, "power": 15, "cool": 3.0, "jump": 1.8,
     "price": 300, "seed": 3, "skin": "#e0b48a", "hair": "#1c1c22", "hair_rows": 5, "mask": "#1c1c22", "eyes": "#f2f2f2",
     "shirt": "#26262e", "trim": "#c0262c", "emblem": "#c0262c", "emblem_shape": ring, "pants": "#26262e",
     "shoes": "#121216", "belt": "#c0262c", "buckle": "#c0262c", "hands": "#1c1c22", "bare_neck": False, "sleeve_rows": 13},
    {"name": "Robot", "desc": "Heavy metal, many lives.", "lifes": 5, "speed": 5.5, "power": 20, "cool": 2.5, "jump": 2.0,
     "price": 500, "seed": 4, "skin": "#a8b2bc", "hair": "#7d8894", "hair_rows": 2, "eyes": "#5ff2ff", "visor": "#2ad8f0",
     "shirt": "#8c98a6", "trim": "#5c6672", "emblem": "#ffb020", "emblem_shape": bolt, "pants": "#6e7884",
     "shoes": "#3c444e", "belt": "#3c444e", "buckle": "#ffb020", "hands": "#5c6672", "bare_neck": False},
    # Cheap ones first, then the knight nobody can afford at the start.
    {"name": "Chef", "desc": "Smells of fresh bread.", "lifes": 3, "speed": 4.2, "power": 9, "cool": 4.0, "jump": 1.5,
     "price": 40, "seed": 5, "skin": "#f3cfae", "hair": "#8a5a32", "eyes": "#2a1a10", "shirt": "#f4f4f0",
     "trim": "#c8c8c0", "emblem": "#d22b2b", "emblem_shape": ring, "pants": "#2a2a2a", "shoes": "#101010",
     "belt": "#d22b2b", "buckle": "#f4f4f0", "hat": {"color": "#ffffff", "band": "#d0d0d0", "rows": 6}},
    {"name": "Pirate", "desc": "Never lost at sea.", "lifes": 4, "speed": 4.0, "power": 13, "cool": 3.8, "jump": 1.4,
     "price": 60, "seed": 6, "skin": "#d7a070", "hair": "#2a1a0e", "eyes": "#101010", "shirt": "#7a1620",
     "trim": "#e8d8a0", "emblem": "#f0f0f0", "emblem_shape": star, "pants": "#3a2a1a", "shoes": "#1a120a",
     "belt": "#1a120a", "buckle": "#e0b030", "patch": True, "hat": {"color": "#141414", "band": "#e0b030", "rows": 5}},
    {"name": "Bandit", "desc": "Here for the coins.", "lifes": 3, "speed": 4.8, "power": 11, "cool": 3.6, "jump": 1.7,
     "price": 90, "seed": 7, "skin": "#e6b88e", "hair": "#3a2a1a", "eyes": "#ffffff", "shirt": "#e8c030",
     "trim": "#8a6a10", "emblem": "#3a2a1a", "emblem_shape": bolt, "pants": "#4a5a6a", "shoes": "#2a2a2a",
     "belt": "#2a2a2a", "buckle": "#c0c0c0", "eyeband": "#141418"},
    {"name": "Knight", "desc": "Armour from head to toe.", "lifes": 7, "speed": 3.6, "power": 30, "cool": 2.0,
     "jump": 1.3, "price": 2000, "seed": 8, "skin": "#c8ccd4", "hair": "#9aa0aa", "hair_rows": 3, "eyes": "#141418",
     "eyeband": "#8a909a", "shirt": "#b8bec8", "trim": "#d8b040", "emblem": "#2f5fbf", "emblem_shape": ring,
     "pants": "#8a909a", "shoes": "#5a606a", "belt": "#5a606a", "buckle": "#d8b040", "hands": "#8a909a",
     "bare_neck": False, "hat": {"color": "#aeb4be", "band": "#d8b040", "rows": 4}},
]


# ---------- skin shapes ----------
# Each skin's own silhouette (the SkinShape component on every model that wears
# skins reads Skins/Shapes/<n>): parts on bones and bone proportions, per slot.
# Positions are the bone's own space in the game's axes (the character faces +z,
# its left is -x); bones stand upright at rest, the head bone at the bottom of the head.
HEAD, NECK, CHEST, SPINE = "mixamorig_Head", "mixamorig_Neck", "mixamorig_Spine2", "mixamorig_Spine"
ARM_L, ARM_R, HIPS = "mixamorig_LeftArm", "mixamorig_RightArm", "mixamorig_Hips"
TOP = 0.44  # top of the head over the head bone


def part(name, mesh, pos, size, color, rot=(0, 0, 0), glow=None):
    """A piece of a shape: a rounded box, ball or drum; `glow` lights it up."""
    return {"name": name, "mesh": mesh, "pos": pos, "size": size, "color": color, "rot": rot, "glow": glow}


def broad(kx, kz):
    """Torso proportions on the spine; the neck takes them back so the head keeps its own."""
    return {SPINE: {"scale": (kx, 1, kz)}, NECK: {"scale": (1 / kx, 1, 1 / kz)}}


def backpack(color, flap, glow=None):
    parts = [part("Backpack", "box", (0, -0.08, -0.26), (0.36, 0.42, 0.18), color),
             part("BackpackFlap", "box", (0, 0.1, -0.27), (0.37, 0.12, 0.19), flap)]
    if glow:
        parts.append(part("BackpackLight", "box", (0, -0.12, -0.355), (0.22, 0.05, 0.02), glow, glow=glow))
    return parts


SHAPES = [
    # Classic: a cap's peak and an explorer's pack.
    {"head": {HEAD: {"parts": [part("CapPeak", "box", (0, TOP - 0.07, 0.27), (0.4, 0.035, 0.16), "#d22b2b")]}},
     "body": {CHEST: {"parts": backpack("#8a5a32", "#6a4422")}}},
    # Ranger: a wide hat with a feather, a quiver, a lean build.
    {"head": {HEAD: {"parts": [part("HatBrim", "box", (0, TOP - 0.09, 0), (0.64, 0.035, 0.6), "#7a5a2a"),
                               part("Feather", "box", (-0.2, TOP + 0.02, -0.05), (0.035, 0.24, 0.08), "#c0392b",
                                    rot=(-20, 0, 15))]}},
     "body": {**broad(0.94, 0.94),
              CHEST: {"parts": [part("Quiver", "cylinder", (0.08, -0.05, -0.22), (0.14, 0.24, 0.14), "#5e4a2a",
                                     rot=(0, 0, -20)),
                                part("Arrows", "box", (0.14, 0.26, -0.22), (0.1, 0.1, 0.06), "#e8e0c8",
                                     rot=(0, 0, -20))]}}},
    # Ninja: headband tails, a sword across the back, slim.
    {"head": {HEAD: {"parts": [part("BandTailL", "box", (-0.05, 0.27, -0.28), (0.06, 0.035, 0.22), "#c0262c",
                                    rot=(-25, -10, 0)),
                               part("BandTailR", "box", (0.06, 0.25, -0.27), (0.06, 0.035, 0.2), "#c0262c",
                                    rot=(-35, 12, 0))]}},
     "body": {**broad(0.9, 0.92),
              CHEST: {"parts": [part("Sword", "box", (0, -0.08, -0.2), (0.05, 0.86, 0.035), "#2a2a30", rot=(0, 0, 35)),
                                part("SwordGrip", "box", (-0.2, 0.24, -0.2), (0.06, 0.2, 0.05), "#c0262c",
                                     rot=(0, 0, 35))]}}},
    # Robot: a bigger square head with a glowing visor and antenna, a battery pack, broad.
    {"head": {HEAD: {"scale": (1.1, 1.06, 1.08),
                     "parts": [part("Visor", "box", (0, 0.235, 0.215), (0.34, 0.08, 0.02), "#2ad8f0", glow="#2ad8f0"),
                               part("Antenna", "cylinder", (0, TOP + 0.08, 0), (0.03, 0.08, 0.03), "#5c6672"),
                               part("AntennaTip", "sphere", (0, TOP + 0.17, 0), (0.07, 0.07, 0.07), "#ff5040",
                                    glow="#ff4030"),
                               part("BoltL", "cylinder", (-0.235, 0.22, 0), (0.08, 0.02, 0.08), "#5c6672",
                                    rot=(0, 0, 90)),
                               part("BoltR", "cylinder", (0.235, 0.22, 0), (0.08, 0.02, 0.08), "#5c6672",
                                    rot=(0, 0, 90))]}},
     "body": {**broad(1.1, 1.06), CHEST: {"parts": backpack("#5c6672", "#3c444e", glow="#ffb020")}}},
    # Chef: a tall white toque, well fed.
    {"head": {HEAD: {"parts": [part("Toque", "cylinder", (0, TOP + 0.1, 0), (0.38, 0.12, 0.38), "#ffffff"),
                               part("ToquePuff", "sphere", (0, TOP + 0.27, 0), (0.48, 0.22, 0.48), "#ffffff")]}},
     "body": {**broad(1.08, 1.2)}},
    # Pirate: a tricorn and a parrot on the shoulder.
    {"head": {HEAD: {"parts": [part("HatBrim", "box", (0, TOP - 0.08, 0), (0.6, 0.04, 0.52), "#141414"),
                               part("HatBand", "box", (0, TOP - 0.05, 0.0), (0.46, 0.03, 0.46), "#e0b030"),
                               part("HatPeak", "box", (0, TOP - 0.04, 0.27), (0.22, 0.1, 0.04), "#141414",
                                    rot=(0, 0, 45))]}},
     "body": {CHEST: {"parts": [part("Parrot", "box", (0.2, 0.27, 0), (0.11, 0.17, 0.13), "#2ecc40"),
                                part("ParrotHead", "box", (0.2, 0.39, 0.02), (0.09, 0.08, 0.09), "#2ecc40"),
                                part("ParrotBeak", "box", (0.2, 0.38, 0.075), (0.03, 0.04, 0.04), "#ffa020"),
                                part("ParrotTail", "box", (0.2, 0.18, -0.08), (0.05, 0.04, 0.12), "#d22b2b")]}}},
    # Bandit: fox ears, a red neckerchief, a coin bag at the belt.
    {"head": {HEAD: {"parts": [part("EarL", "box", (-0.14, TOP + 0.05, 0), (0.1, 0.16, 0.06), "#3a2a1a",
                                    rot=(0, 0, 15)),
                               part("EarR", "box", (0.14, TOP + 0.05, 0), (0.1, 0.16, 0.06), "#3a2a1a",
                                    rot=(0, 0, -15))]}},
     "body": {NECK: {"parts": [part("Neckerchief", "box", (0, -0.02, 0.02), (0.28, 0.08, 0.25), "#c0262c"),
                               part("NeckerchiefTip", "box", (0, -0.1, 0.15), (0.12, 0.12, 0.03), "#c0262c",
                                    rot=(0, 0, 45))]}},
     "legs": {HIPS: {"parts": [part("CoinBag", "sphere", (0.27, -0.05, 0.06), (0.16, 0.18, 0.16), "#8a6a10"),
                               part("CoinBagTie", "box", (0.27, 0.04, 0.06), (0.07, 0.04, 0.07), "#e8c030")]}}},
    # Knight: a plumed helm, steel shoulders, broad.
    {"head": {HEAD: {"parts": [part("Plume", "box", (0, TOP + 0.07, -0.02), (0.06, 0.16, 0.36), "#c0392b"),
                               part("HelmRim", "box", (0, TOP - 0.1, 0), (0.48, 0.04, 0.46), "#d8b040")]}},
     "body": {**broad(1.12, 1.1),
              ARM_L: {"parts": [part("PauldronL", "box", (-0.02, 0.0, 0), (0.27, 0.15, 0.27), "#aeb4be")]},
              ARM_R: {"parts": [part("PauldronR", "box", (0.02, 0.0, 0), (0.27, 0.15, 0.27), "#aeb4be")]}}},
]


def rotate(v, rot):
    """Euler degrees applied Z, then X, then Y (as the engine's), to a vector."""
    ax, ay, az = (math.radians(a) for a in rot)
    x, y, z = v
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return [x, y, z]


class PaletteMeshBuilder(gen_models.MeshBuilder):
    """Every face of a part takes one texel of the shape's palette."""
    keeps_uv = True

    def face_uv(self, slot, joint, size, normal, u, v, opts):
        return list(opts["texel"])


# How round each kind of part is, and its size from the built-in shape's scale
# (the cylinder stands 2 m tall at scale 1).
PART_KINDS = {"box": (None, (1, 1, 1)), "sphere": (0.45, (1, 1, 1)), "cylinder": (0.3, (1, 2, 1))}


# One palette for every shape: 16 levels a channel on a 64 x 64 texture, so all
# shape parts of all characters share one material and one texture.
PALETTE = "Skins/Shapes/Palette"
LEVELS = 16


def palette_texel(color):
    """Texture place of the palette texel nearest a colour."""
    r, g, b = (min(LEVELS - 1, (c * LEVELS) // 256) for c in hexrgb(color))
    i = r * LEVELS * LEVELS + g * LEVELS + b
    return ((i % 64 + 0.5) / 64, (i // 64 + 0.5) / 64)


def palette():
    def px(x, y):
        i = y * 64 + x
        r, g, b = i // (LEVELS * LEVELS), (i // LEVELS) % LEVELS, i % LEVELS
        return tuple(int(v * 255 / (LEVELS - 1) + 0.5) for v in (r, g, b)) + (255,)
    scenekit.write_png(PALETTE + ".png", 64, 64, px)
    write_json(os.path.join(RES, PALETTE + ".mat.json"), {"color": "#ffffff", "texture": PALETTE})


def shape_mesh(parts):
    """One mesh for a bone's parts: the plain ones in one submesh on the palette
    (one draw call), each glow colour in a submesh of its own."""
    glowing = lambda p: p["color"] + "|" + p["glow"]  # a lit part's own colour and its glow
    slots = ["plain"] + sorted({glowing(p) for p in parts if p["glow"]})
    b = PaletteMeshBuilder(slots)
    for p in parts:
        slot = glowing(p) if p["glow"] else "plain"
        bevel, k = PART_KINDS[p["mesh"]]
        size = [p["size"][i] * k[i] for i in range(3)]
        opts = {"texel": palette_texel(p["color"])}
        if bevel is not None:
            opts["bevel"] = bevel * min(size)
        prim = b.prims[slot]
        first = len(prim["pos"])
        b.box(slot, 0, (0, 0, 0), size, opts)
        # Game axes to glTF's (x mirrored; the loader mirrors it back): a turn about
        # y or z runs the other way there.
        rot = (p["rot"][0], -p["rot"][1], -p["rot"][2])
        at = (-p["pos"][0], p["pos"][1], p["pos"][2])
        for j in range(first, len(prim["pos"])):
            prim["pos"][j] = [at[a] + c for a, c in enumerate(rotate(prim["pos"][j], rot))]
            prim["nrm"][j] = rotate(prim["nrm"][j], rot)
    return [(slot, gen_models.weld(b.prims[slot])) for slot in slots if b.prims[slot]["pos"]]


def write_shape(path, name, shape):
    """A skin's shape at `path`: the template (path.prefab.json) with, per bone,
    its proportions and one object drawing all its parts, from one model
    (path.gltf, a mesh a bone) on the shared palette."""
    w = gen_models.GltfWriter()
    groups = []
    for slot in ("legs", "body", "head"):
        bones = []
        for bone, b in shape.get(slot, {}).items():
            o = {"name": bone, "children": []}
            if "scale" in b:
                o["scale"] = [round(v, 4) for v in b["scale"]]
            if b.get("parts"):
                prims, mats = [], []
                for sub, prim in shape_mesh(b["parts"]):
                    attrs = {"POSITION": w.floats(prim["pos"], "VEC3", 3, True, 34962),
                             "NORMAL": w.floats(prim["nrm"], "VEC3", 3, target=34962),
                             "TEXCOORD_0": w.floats(prim["uv"], "VEC2", 2, target=34962)}
                    prims.append({"attributes": attrs, "indices": w.accessor("H", 1, prim["idx"], "SCALAR", 5123,
                                                                             target=34963), "material": 0})
                    color, _, glow = sub.partition("|")
                    mats.append(PALETTE if sub == "plain" else {"color": color, "emission": glow})
                w.doc["meshes"].append({"name": bone, "primitives": prims})
                w.doc["nodes"].append({"name": bone, "mesh": len(w.doc["meshes"]) - 1})
                o["children"].append({"name": "Shape_" + bone, "components": [{"type": "MeshRenderer", "fields": {
                    "model": path, "meshIndex": len(w.doc["meshes"]) - 1, "materials": mats}}]})
            bones.append(o)
        groups.append({"name": slot, "children": bones})
    w.doc["materials"].append({"name": "palette", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]}})
    w.doc["scenes"][0]["nodes"] = list(range(len(w.doc["nodes"])))
    for key in ("skins", "animations"):
        del w.doc[key]
    w.write(os.path.join(RES, path + ".gltf"))
    write_json(os.path.join(RES, path + ".prefab.json"), {"name": name, "children": groups})


def shapes():
    palette()
    for i, shape in enumerate(SHAPES):
        write_shape("Skins/Shapes/%d" % i, "Shape%d" % i, shape)
    print("wrote", os.path.join(RES, "Skins", "Shapes"))


def write_json(path, doc):
    scenekit.write_json(path, doc, indent=2)


def skins():
    folder = os.path.join(RES, "Skins", "Players")
    os.makedirs(folder, exist_ok=True)
    for i, look in enumerate(SKINS):
        paint_skin(look).png(os.path.join(folder, "%d.png" % i))
        write_json(os.path.join(folder, "%d.mat.json" % i), {"color": "#ffffff", "texture": "Skins/Players/%d" % i})
        write_json(os.path.join(folder, "%d.prefab.json" % i), {
            "name": "Skin%d" % i,
            "components": [{"type": "SkinData", "fields": {
                "nameSkin": look["name"], "description": look["desc"], "lifes": look["lifes"], "speed": look["speed"],
                "power": look["power"], "coolDown": look["cool"], "jumpHeight": look["jump"],
                "moneyToUnlock": look["price"], "stateUnlock": look["price"] == 0}}]})
    # Beside the folder, not in it: the shop lists every material in Skins/Players.
    write_json(os.path.join(RES, "Skins", "HideHead.mat.json"), {"color": "#00000000", "transparent": True, "unlit": True})
    print("wrote", folder)


# ---------- control sprites ----------

def sprite(path, size, fn, height=None):
    """fn(dx, dy) in -1..1 (y up) -> (r, g, b, a) for an anti-aliased round icon;
    `height` makes a wide image (a full-screen overlay in the screen's shape)."""
    rows = []
    height = height or size
    for y in range(height):
        row = []
        for x in range(size):
            acc = [0.0] * 4
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = fn((x + sx) / size * 2 - 1, 1 - (y + sy) / height * 2)
                    acc = [acc[i] + c[i] / 4 for i in range(4)]
            row.append(tuple(int(max(0, min(255, v))) for v in acc))
        rows.append(row)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    scenekit.write_bytes(path + ".png", data)


WHITE = (255, 255, 255)


def ring_sprite(dx, dy):
    r = math.hypot(dx, dy)
    if r > 1:
        return (0, 0, 0, 0)
    return WHITE + (200,) if r > 0.9 else WHITE + (40,)


def knob(dx, dy):
    r = math.hypot(dx, dy)
    return WHITE + (210,) if r <= 1 else (0, 0, 0, 0)


def jump_icon(dx, dy):
    r = math.hypot(dx, dy)
    if r > 1:
        return (0, 0, 0, 0)
    arrow = (dy > 0.05 and abs(dx) < (0.55 - dy) * 1.0) or (-0.5 < dy <= 0.05 and abs(dx) < 0.16)
    if arrow:
        return WHITE + (235,)
    return WHITE + (200,) if r > 0.9 else (20, 28, 40, 120)


def gear_icon(dx, dy):
    r, a = math.hypot(dx, dy), math.atan2(dy, dx)
    outer = 0.78 + 0.18 * (1 if math.cos(a * 8) > 0.2 else 0)
    if r > outer or r < 0.32:
        return (0, 0, 0, 0)
    return (235, 240, 248, 235)


def heart(dx, dy, broken=False):
    x, y = dx * 1.25, dy * 1.25 + 0.2
    inside = (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
    if not inside:
        return (0, 0, 0, 0)
    if broken and abs(dx + 0.25 * math.sin(dy * 9)) < 0.06:
        return (0, 0, 0, 0)
    shine = 40 if (dx + 0.35) ** 2 + (dy - 0.35) ** 2 < 0.03 else 0
    base = (150, 60, 70) if broken else (225, 40, 60)
    return (base[0] + shine, base[1] + shine, base[2] + shine, 255)


def blood(dx, dy):
    # A rounded frame (no hard diagonals in the corners) that runs in a few
    # drips from the top edge.
    r = (dx ** 4 + dy ** 4) ** 0.25
    drip = max(0.0, dy - 0.2) * 0.35 * max(0.0, math.sin(dx * 17 + 1.3)) ** 8
    blot = 0.03 * math.sin(dx * 9.7 + dy * 5.3) * math.sin(dy * 11.3 - dx * 3.1)
    a = max(0.0, min(1.0, (r + drip + blot - 0.62) / 0.38)) ** 1.6
    return (150 - int(50 * a), 0, 0, int(235 * a))


def ui_sprites():
    sprite("UI/Player/stick_ring", 128, ring_sprite)
    sprite("UI/Player/stick_knob", 64, knob)
    sprite("UI/Player/button_jump", 128, jump_icon)
    sprite("UI/Player/icon_setup", 96, gear_icon)
    sprite("UI/Player/heart", 128, heart)
    sprite("UI/Player/heart_broken", 128, lambda x, y: heart(x, y, True))
    # Stretched over the whole screen and sampled nearest: big enough that
    # the steps of its gradient do not show.
    sprite("UI/Player/blood", 320, blood, height=180)
    print("wrote", os.path.join(RES, "UI", "Player"))


# ---------- sounds ----------

RATE = 22050


def write_wav(path, samples):
    scenekit.write_wav(path, samples, RATE, scale=32000)


def thump(seed, length, pitch, noise, decay):
    """A short low knock with a burst of grit: a footfall or a blow."""
    rnd = random.Random(seed)
    out, lp = [], 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        env = math.exp(-t * decay) * min(1.0, t * 400)
        lp += (rnd.uniform(-1, 1) - lp) * 0.25
        tone = math.sin(2 * math.pi * pitch * t * (1 - 0.4 * t / length))
        out.append(env * (0.55 * tone + noise * lp))
    return out


def sound_template(path, clip, volume, seconds):
    write_json(os.path.join(RES, path + ".prefab.json"), {
        "name": os.path.basename(path),
        "components": [
            {"type": "AudioSource", "fields": {"clip": clip, "volume": volume, "spatialBlend": 1,
                                               "minDistance": 1, "maxDistance": 15}},
            {"type": "sound3D", "fields": {"_TimerLeft": seconds}}]})


def sounds():
    for i in range(4):
        path = "Sounds/Standart/Steps/step%d" % i
        write_wav(os.path.join(RES, path + ".wav"), thump(10 + i, 0.16, 70 + 12 * i, 1.4, 34))
        sound_template(path, path, 0.5, 1)
    path = "Sounds/Standart/punch"
    write_wav(os.path.join(RES, path + ".wav"), thump(99, 0.28, 120, 2.2, 18))
    sound_template(path, path, 0.9, 1)
    print("wrote", os.path.join(RES, "Sounds", "Standart"))


if __name__ == "__main__":
    player_model()
    skins()
    shapes()
    ui_sprites()
    sounds()
