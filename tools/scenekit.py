"""The shared kit of the content generators: where content is written, how
each kind of file is written (every generator overwrites its outputs in full,
deterministically), and the pieces scenes and screens are made of (UI rects,
labels, buttons, canvases, boxes, triggers, walls, floors, lights, settings),
the dressing (generated surfaces, lamps, crates, shelves, tables, pipes,
signs, ceilings) and merge_static, which folds a scene's static boxes into a
few meshes with baked ambient occlusion.

Output goes to resources/ beside tools/, or to $BH_CONTENT_OUT when set (the
regeneration check writes everything into a copy and compares).
"""
import json
import math
import os
import struct
import wave
import zlib

SOURCE_RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
RES = os.path.normpath(os.environ.get("BH_CONTENT_OUT") or SOURCE_RES)


def out(*parts):
    """The full path of a generated file, its folder created."""
    full = os.path.join(RES, *parts)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def write_json(path, doc, indent=None, compact=False):
    """path is relative to the resources (or already absolute under them)."""
    full = path if os.path.isabs(path) else out(path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        if compact:
            json.dump(doc, f, separators=(",", ":"))
        else:
            json.dump(doc, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def write_bytes(path, data):
    full = path if os.path.isabs(path) else out(path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def write_wav(path, samples, rate=22050, scale=32767):
    """16-bit mono samples in -1..1."""
    full = path if os.path.isabs(path) else out(path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * scale)) for s in samples))



# One palette for every screen.
PANEL = "#141a24e8"
SHADE = "#0b0f16"
PRIMARY = "#2f6fb5"
PLAY = "#2f9e44"
MUTED = "#5c6670"
DANGER = "#b3372f"
WHITE = "#ffffff"
SOFT = "#c9d3e0"
GOLD = "#ffc83d"
SLOT = "#3a4452"
UI = 5


def write(path, doc):
    """A scene or template document at a path under the resources."""
    write_json(path, doc, indent=1)


# ---------------------------------------------------------------- UI pieces

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), anchor_max=(1, 1))


def ui(name, comps, children=(), oid=None, active=True):
    o = {"name": name, "layer": UI, "components": comps}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def image(color, raycast=True, sprite=None):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    return {"type": "Image", "fields": f}


def text_comps(s, size, align="MiddleCenter", color=WHITE, tid=None, table="TranslateUI"):
    """A label; with tid its text comes from the main table (TranslateUI) or
    the second one (TranslateUI2)."""
    comps = [{"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "color": color,
                                         "raycastTarget": False}}]
    if tid is not None:
        comps.append({"type": table, "fields": {"_IDTranslate": tid}})
    return comps


def label(name, s, size, r, align="MiddleCenter", color=WHITE, tid=None, oid=None, table="TranslateUI"):
    return ui(name, [r] + text_comps(s, size, align, color, tid, table), oid=oid)


def icon(name, sprite, size, color=WHITE):
    """A centred picture on a button, in place of a caption no table holds."""
    return ui(name, [rect(size=(size, size)), image(color, False, sprite)])


def button(name, r, color, target, method, caption=None, size=30, tid=None, arg=None, oid=None, children=(),
           comps=()):
    call = {"target": {"ref": target}, "method": method}
    if arg is not None:
        call["arg"] = arg
    kids = list(children)
    if caption is not None:
        kids.append(label(name + " Label", caption, size, stretch(), tid=tid))
    return ui(name, [r, image(color), {"type": "Button", "fields": {"onClick": [call]}}] + list(comps), kids,
              oid=oid)


def canvas(name, order, comps=(), children=(), oid="root"):
    o = ui(name, [{"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 0.5}}] + list(comps), children, oid=oid)
    return o


# ---------------------------------------------------------------- world pieces

def material(look):
    """A material field from a colour ("#rrggbb"), a material path or an inline description."""
    return {"color": look} if isinstance(look, str) and look.startswith("#") else look


SURFACES = "Materials/Surfaces/"


def surface(name, tint=None, tiles=None):
    """One of the generated surfaces (Brick, Plaster, WoodPlanks, FloorTiles,
    Concrete, Metal, Fabric, Grass), as is or tinted and at its own tiling:
    an inline copy of its material, so no material file is needed a tint."""
    if tint is None and tiles is None:
        return SURFACES + name
    with open(os.path.join(SOURCE_RES, "Materials", "Surfaces", name + ".mat.json")) as f:
        m = json.load(f)
    if tint:
        m["color"] = tint
    if tiles:
        m["worldUv"] = float(tiles)  # 1 and 1.0 are one material
    return m


def carried_surface(name, tint="#ffffff"):
    """A generated surface on the box's own uvs (one image a face), for parts
    that move: world-space uvs would slide over a swinging door."""
    m = surface(name, tint)
    m.pop("worldUv", None)
    return m


def glow(color, emission=None):
    """A lamp's or a sign's face: lit by itself, not by the scene."""
    return {"color": color, "unlit": True, "emission": emission or color}


def part(name, pos, size, color, rot=(0, 0, 0)):
    """A box of a model or a prop: no collider, just the look. `color` is any
    material() look."""
    o = {"name": name, "position": list(pos), "scale": list(size),
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [material(color)]}}]}
    if any(rot):
        o["rotation"] = list(rot)
    return o


def placed(name, prefab, pos, yaw=0):
    """An instance of a template at a position, turned yaw degrees about y."""
    o = {"name": name, "prefab": prefab, "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def box(name, pos, size, color, collider=True, walkable=True, children=()):
    o = {"name": name, "position": list(pos),
         "components": [],
         "children": [{"name": name + " Mesh", "scale": list(size),
                       "components": [{"type": "MeshRenderer",
                                       "fields": {"mesh": "box", "materials": [material(color)]}}]}]}
    if collider:
        o["components"].append({"type": "BoxCollider",
                                "fields": {"size": list(size), "navigationStatic": walkable}})
    o["children"] += list(children)
    return o


def trigger(name, pos, size, comps, visual=None):
    o = {"name": name, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {"size": list(size), "isTrigger": True}}] + comps}
    if visual:
        o["children"] = visual
    return o


def camera(pos=(0, 2, -6), rot=(8, 0, 0), color="#8fa9bf"):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot),
            "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "farClipPlane": 200,
                                                         "backgroundColor": color}}]}


def sun(intensity=0.6):
    return {"name": "Sun", "rotation": [48, 32, 0],
            "components": [{"type": "Light", "fields": {"color": "#fff2dc", "intensity": intensity}}]}


def state_object():
    """The global state (text tables, template loader, progress) and the event bus."""
    return {"name": "State", "components": [{"type": "StaticS"}, {"type": "EventManager"}]}


def ads(banner=True, inter=True, reward=False, more=False):
    return {"name": "ADSNolli", "components": [
        {"type": "ADSNolli", "fields": {"showBanner": banner, "showInterstitial": inter, "showReward": reward,
                                        "moreInterstitials": more}},
        {"type": "GiftNolli"}]}


def settings(fog=(18, 70), sky="#9fb8cc", ambient="#c4cad6", agent_radius=0.5, agent_height=2.0):
    return {"clear_color": sky, "ambient": ambient,
            "fog": {"start": fog[0], "end": fog[1], "color": sky},
            "nav": {"agentRadius": agent_radius, "agentHeight": agent_height, "agentClimb": 0.4, "cellSize": 0.25}}


def walls(x0, x1, z0, z1, color, gaps=(), h=3.0, t=0.5, prefix="Wall", sides="NSEW", post=None):
    """Walls around a rectangle; gaps = [(side, centre, width)] with side in
    N S E W (N = +z). Only the corners are closed by overlapping pieces: a
    piece ends flush with its doorway, so no face lies in the plane of a
    neighbouring corridor wall. `post` colours a frame on both sides of each
    doorway so doors read from afar."""
    out = []
    all_sides = {"N": (z1, x0, x1, "x"), "S": (z0, x0, x1, "x"), "E": (x1, z0, z1, "z"), "W": (x0, z0, z1, "z")}
    for side in sides:
        fixed, a, b, axis = all_sides[side]
        cuts = sorted((c - w / 2, c + w / 2) for s, c, w in gaps if s == side)
        start = a
        pieces = []
        for c0, c1 in cuts:
            pieces.append((start, c0))
            start = c1
        pieces.append((start, b))
        for i, (p0, p1) in enumerate(pieces):
            if p1 - p0 < 0.05:
                continue
            lo = p0 - (t / 2 if p0 == a else 0)
            hi = p1 + (t / 2 if p1 == b else 0)
            mid, length = (lo + hi) / 2, hi - lo
            if axis == "x":
                pos, size = (mid, h / 2, fixed), (length, h, t)
            else:
                pos, size = (fixed, h / 2, mid), (t, h, length)
            out.append(box(f"{prefix}{side}{i}", pos, size, color))
        if post:
            for j, (c0, c1) in enumerate(cuts):
                # 5 cm into the doorway: the post's face must not share the
                # plane of the wall piece's end.
                for k, edge in enumerate((c0 - 0.175, c1 + 0.175)):
                    if axis == "x":
                        pos, size = (edge, (h + 0.2) / 2, fixed), (0.45, h + 0.2, t + 0.3)
                    else:
                        pos, size = (fixed, (h + 0.2) / 2, edge), (t + 0.3, h + 0.2, 0.45)
                    out.append(box(f"{prefix}{side}Door{j}Post{k}", pos, size, post, collider=False))
    return out


def floor(name, x0, x1, z0, z1, color, color2=None, tile=None, lift=0.0):
    """A walkable slab; with `tile` its top shows a checkerboard of two tones
    of about that cell size: a texture one pixel a cell, sampled nearest, so
    the whole floor stays one draw. `lift` raises the look (not the collider)
    over a larger floor it lies on, so the two tops do not flicker."""
    size = (x1 - x0, 0.5, z1 - z0)
    o = box(name, ((x0 + x1) / 2, -0.25, (z0 + z1) / 2), size, color)
    if lift:
        o["children"][0]["position"] = [0, lift, 0]
    if tile:
        nx, nz = max(1, round(size[0] / tile)), max(1, round(size[2] / tile))
        tones = [hex_rgba(color), hex_rgba(color2)]
        path = f"Textures/Hunt/{name}"
        write_png(path + ".png", nx, nz, lambda x, y: tones[(x + y) % 2])
        o["children"][0]["components"][0]["fields"]["materials"] = [{"color": "#ffffff", "texture": path}]
    return o


# ---------------------------------------------------------------- dressing: lamps, props, signs
# Static pieces without behaviour, so merge_static folds them into the level's meshes.

WOOD = "WoodPlanks"
STEEL = "#3b4048"


def point_light(name, pos, color="#ffd9a8", intensity=3.0, reach=8.0):
    return {"name": name, "position": list(pos), "components": [{"type": "Light", "fields": {
        "type": "point", "color": color, "intensity": intensity, "range": reach}}]}


def lamp(name, pos, color="#ffd9a8", intensity=3.0, reach=9.0, hang=0.0):
    """A ceiling lamp whose top is at pos: a glowing shade (on a cord when
    `hang` > 0) and its light just under it."""
    x, y, z = pos
    objs = [part(name + "Shade", (x, y - hang - 0.07, z), (0.8, 0.14, 0.8), glow("#fff6e0", "#ffe9c0")),
            part(name + "Rim", (x, y - hang - 0.01, z), (0.9, 0.04, 0.9), STEEL)]
    if hang:
        objs.append(part(name + "Cord", (x, y - hang / 2, z), (0.04, hang, 0.04), "#25282d"))
    objs.append(point_light(name, (x, y - hang - 0.5, z), color, intensity, reach))
    return objs


def _holder(name, pos, yaw, size, collider, center=(0, 0, 0), children=()):
    o = {"name": name, "position": list(pos), "components": [], "children": list(children)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if collider:
        o["components"].append({"type": "BoxCollider", "fields": {"size": list(size), "center": list(center),
                                                                  "navigationStatic": True}})
    return o


def crate(name, pos, size=1.0, yaw=0, collider=True, tint="#b07a45"):
    """A wooden crate standing on pos (its foot), with dark corner posts."""
    s, h = size, size / 2
    kids = [part(name + "Body", (0, h, 0), (s, s, s), surface(WOOD, tint, 1.0))]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(part(f"{name}Post{i}", (x * (h - 0.03), h, z * (h - 0.03)), (0.1, s + 0.01, 0.1), "#5a3d22"))
    return _holder(name, pos, yaw, (s, s, s), collider, (0, h, 0), kids)


def shelf(name, pos, yaw=0, width=2.4, height=2.2, depth=0.5, collider=True):
    """A steel shelf against a wall (its back along local +z), boards of wood,
    a few boxes on them; pos is its foot's centre."""
    kids = []
    for i, x in enumerate((-width / 2 + 0.04, width / 2 - 0.04)):
        for k, z in enumerate((-depth / 2 + 0.04, depth / 2 - 0.04)):
            kids.append(part(f"{name}Leg{i}{k}", (x, height / 2, z), (0.06, height, 0.06), STEEL))
    tones = ("#c9a36b", "#8a5a2b", "#6f7f8f", "#b5523b", "#d8c9a8")
    for b, y in enumerate((0.25, 0.95, 1.65)):
        kids.append(part(f"{name}Board{b}", (0, y, 0), (width, 0.05, depth), surface(WOOD, "#a07850", 1.0)))
        for j in range(3):
            w = 0.3 + 0.12 * ((b + j) % 3)
            hgt = 0.25 + 0.1 * ((b * 2 + j) % 3)
            x = -width / 2 + 0.35 + j * (width - 0.6) / 2.4 + 0.1 * b
            kids.append(part(f"{name}Box{b}{j}", (x, y + 0.025 + hgt / 2, 0), (w, hgt, depth * 0.7),
                             tones[(b * 3 + j) % len(tones)]))
    return _holder(name, pos, yaw, (width, height, depth), collider, (0, height / 2, 0), kids)


def table(name, pos, yaw=0, size=(1.8, 0.78, 0.9), collider=True):
    w, h, d = size
    kids = [part(name + "Top", (0, h - 0.03, 0), (w, 0.06, d), surface(WOOD, "#b88a5a", 1.0))]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(part(f"{name}Leg{i}", (x * (w / 2 - 0.08), (h - 0.06) / 2, z * (d / 2 - 0.08)),
                         (0.07, h - 0.06, 0.07), STEEL))
    return _holder(name, pos, yaw, size, collider, (0, h / 2, 0), kids)


def pipe(name, a, b, thick=0.14, color="#6d7680"):
    """A straight pipe between two points on one axis, with brackets every 3 m."""
    centre = [(p + q) / 2 for p, q in zip(a, b)]
    axis = max(range(3), key=lambda i: abs(b[i] - a[i]))
    length = abs(b[axis] - a[axis])
    size = [thick, thick, thick]
    size[axis] = length
    objs = [part(name, centre, size, surface("Metal", color, 2))]
    for i in range(int(length // 3) + 1):
        p = list(centre)
        p[axis] = min(a[axis], b[axis]) + 0.3 + i * 3
        bsize = [thick + 0.08] * 3
        bsize[axis] = 0.06
        objs.append(part(f"{name}Clamp{i}", p, bsize, STEEL))
    return objs


def sign(name, pos, size, board, text=None, text_color="#ffffff", yaw=0, char=0.4, light=None):
    """A board on a wall or over a door, its face towards local -z (the
    reader), with a glowing panel and optional text; `light` (a colour) adds
    a little lamp in front of it."""
    w, h, d = size
    kids = [part(name + "Board", (0, 0, 0), (w, h, d), board),
            part(name + "Face", (0, 0, -d / 2 - 0.005), (w - 0.12, h - 0.12, 0.01), glow(board_face(board)))]
    if text:
        kids.append({"name": name + "Text", "position": [0, 0, -d / 2 - 0.03], "components": [
            {"type": "TextMesh", "fields": {"text": text, "fontSize": 64, "characterSize": char,
                                            "anchor": "MiddleCenter", "alignment": "center",
                                            "color": text_color, "richText": False}}]})
    if light:
        kids.append(point_light(name + "Glow", (0, 0, -d / 2 - 0.6), light, 1.2, 3.5))
    return _holder(name, pos, yaw, size, False, children=kids)


def board_face(board):
    """The glowing panel of a sign: its board's colour, darker, so text reads."""
    c = board if isinstance(board, str) and board.startswith("#") else "#2a3a4a"
    r, g, b, _ = hex_rgba(c)
    return "#%02x%02x%02x" % (r * 3 // 5, g * 3 // 5, b * 3 // 5)


def ceiling(name, x0, x1, z0, z1, y, look, thick=0.3, beams=None):
    """A ceiling slab whose underside is at y (no collider: nothing reaches
    it), with wooden beams across x every `beams` metres."""
    objs = [part(name, ((x0 + x1) / 2, y + thick / 2, (z0 + z1) / 2), (x1 - x0, thick, z1 - z0), look)]
    if beams:
        n = int((z1 - z0) // beams)
        for i in range(1, n + 1):
            z = z0 + i * (z1 - z0) / (n + 1)
            objs.append(part(f"{name}Beam{i}", ((x0 + x1) / 2, y - 0.15, z), (x1 - x0, 0.3, 0.25),
                             surface(WOOD, "#8a6440", 1.0)))
    return objs


def hex_rgba(h):
    return (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16), 255)


# ---------------------------------------------------------------- sprites

def write_png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    full = out( path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def polygon_sprite(path, pts, n=64):
    """A white polygon (pixel coordinates, y down) on clear, antialiased by
    supersampling."""
    def inside(x, y):
        c = False
        for i in range(len(pts)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                c = not c
        return c

    def pixel(x, y):
        hits = sum(inside(x + dx / 4, y + dy / 4) for dx in range(4) for dy in range(4))
        return (255, 255, 255, hits * 255 // 16)
    write_png(path, n, n, pixel)


# ---------------------------------------------------------------- static merging and baked occlusion

CHUNK = 24.0        # metres a side of a merged mesh: small enough for frustum culling to drop most
AO_RAYS = 16        # hemisphere rays a vertex
AO_REACH = 1.6      # metres: occluders farther away do not darken
AO_FLOOR = 0.3      # the darkest a fully closed corner gets
# Lamps baked into the level's vertices: a few points across the lamp soften
# the edges of the shadows its light leaves behind shelves and doorways.
LAMP_SPREAD = 0.25  # metres from the light's centre to its outer samples
LAMP_NEAR = 1.5     # metres: faces this close to a lamp, before it, are cut finer
LAMP_CELL = 0.5
LAMP_MAX_CELLS = 64


def _rotation(deg):
    """The engine's Euler order: Z, then X, then Y (R = Ry Rx Rz), angles in degrees."""
    import numpy as np
    x, y, z = (math.radians(a) for a in deg)
    rx = np.array([[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]])
    ry = np.array([[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]])
    rz = np.array([[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]])
    return ry @ rx @ rz


def _local_matrix(o):
    import numpy as np
    m = np.eye(4)
    m[:3, :3] = _rotation(o.get("rotation", (0, 0, 0))) @ np.diag(o.get("scale", (1, 1, 1)))
    m[:3, 3] = o.get("position", (0, 0, 0))
    return m


def _plain_holder(o):
    """An object whose children may be merged: nothing on it moves, hides or
    runs code (a collider at most), and nothing refers to it."""
    return not ({"prefab", "id", "tag"} & set(o)) and o.get("active", True) and \
        all(c["type"] == "BoxCollider" for c in o.get("components", []))


def _static_box(o, keep):
    """A leaf showing one opaque box and nothing else."""
    comps = o.get("components", [])
    if len(comps) != 1 or comps[0]["type"] != "MeshRenderer" or o.get("children") or o["name"] in keep:
        return None
    if {"prefab", "id", "tag"} & set(o) or not o.get("active", True):
        return None
    f = comps[0].get("fields", {})
    mats = f.get("materials", [])
    if f.get("mesh") != "box" or len(mats) != 1 or set(f) - {"mesh", "materials"}:
        return None
    if isinstance(mats[0], dict) and mats[0].get("transparent"):
        return None
    return mats[0]


def _collect_static(objs, keep, parent, holder, found):
    """Takes the static boxes out of the tree (their holders, colliders and
    names stay) and lists (world matrix, material) of each."""
    import numpy as np
    kept = []
    for o in objs:
        world = parent @ _local_matrix(o)
        mat = _static_box(o, keep) if holder else None
        if mat is not None:
            found.append((world, mat))
            continue
        if o.get("children"):
            o["children"] = _collect_static(o["children"], keep, world, holder and _plain_holder(o), found)
            if not o["children"]:
                del o["children"]
        kept.append(o)
    return kept


# A box face: outward normal n and screen-up v (as the engine's box mesh lays them).
_FACES = [((0, 0, 1), (0, 1, 0)), ((0, 0, -1), (0, 1, 0)), ((1, 0, 0), (0, 1, 0)), ((-1, 0, 0), (0, 1, 0)),
          ((0, 1, 0), (0, 0, 1)), ((0, -1, 0), (0, 0, 1))]


def _face_grid(world, n, v, cell, max_cells):
    """A box face as a grid of quads about `cell` metres: world positions,
    the box mesh's own uvs, and the triangles (engine winding)."""
    import numpy as np
    n, v = np.array(n, float), np.array(v, float)
    u = np.cross(n, v)
    lin = world[:3, :3]
    su, sv = np.linalg.norm(lin @ u), np.linalg.norm(lin @ v)
    cu = int(min(max_cells, max(1, math.ceil(su / cell - 1e-6))))
    cv = int(min(max_cells, max(1, math.ceil(sv / cell - 1e-6))))
    s = np.linspace(-1, 1, cu + 1)
    t = np.linspace(1, -1, cv + 1)
    ss, tt = np.meshgrid(s, t)                       # rows from the top of the face down
    local = 0.5 * (n[None, None] + ss[..., None] * u + tt[..., None] * v)
    pos = local.reshape(-1, 3) @ lin.T + world[:3, 3]
    uv = np.stack([(ss + 1) * 0.5, (1 - tt) * 0.5], -1).reshape(-1, 2)
    normal = np.linalg.inv(lin).T @ n
    normal /= np.linalg.norm(normal)
    r, c = np.meshgrid(np.arange(cv), np.arange(cu), indexing="ij")
    tl = (r * (cu + 1) + c).ravel()
    tr, br, bl = tl + 1, tl + cu + 2, tl + cu + 1
    # The box quad's order: top-left, top-right, bottom-right, bottom-left.
    quads = np.stack([tl, tr, br, bl], -1)
    if np.linalg.det(lin) < 0:
        quads = quads[:, ::-1]
    return pos, uv, normal, quads, (cu, cv)


def _hemisphere(k):
    """k cosine-weighted directions about +z, the same every run."""
    import numpy as np
    i = np.arange(k) + 0.5
    r = np.sqrt(i / k)
    a = i * math.pi * (3 - math.sqrt(5))
    return np.stack([r * np.cos(a), r * np.sin(a), np.sqrt(1 - r * r)], -1)


def _inside_any(points, inverses, margin=1e-3):
    import numpy as np
    hit = np.zeros(len(points), bool)
    for inv in inverses:
        q = points @ inv[:3, :3].T + inv[:3, 3]
        hit |= np.all(np.abs(q) < 0.5 - margin, axis=1)
    return hit


def _occlusion(pos, normals, boxes):
    """Ambient occlusion per vertex: the share of a cosine-weighted hemisphere
    that the scene's boxes close within reach, nearer hits counting more.
    Vertices buried in another box (under a wall) take a corner's darkness so
    the floor shades towards the wall's foot."""
    import numpy as np
    dirs0 = _hemisphere(AO_RAYS)
    helper = np.where(np.abs(normals[:, 1:2]) < 0.9, [[0, 1, 0]], [[1, 0, 0]])
    tx = np.cross(helper, normals)
    tx /= np.linalg.norm(tx, axis=1, keepdims=True)
    ty = np.cross(normals, tx)
    dirs = dirs0[None, :, 0:1] * tx[:, None] + dirs0[None, :, 1:2] * ty[:, None] + dirs0[None, :, 2:3] * normals[:, None]
    origin = pos + normals * 0.02
    nearest = np.full((len(pos), AO_RAYS), np.inf)
    lo_all, hi_all = origin.min(0), origin.max(0)
    inverses = []
    for world in boxes:
        inv = np.linalg.inv(world)
        inverses.append(inv)
        corners = np.array([[x, y, z, 1] for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]) @ world.T
        lo, hi = corners[:, :3].min(0) - AO_REACH, corners[:, :3].max(0) + AO_REACH
        if np.any(hi < lo_all) or np.any(lo > hi_all):
            continue
        near = np.nonzero(np.all((origin > lo) & (origin < hi), axis=1))[0]
        if not len(near):
            continue
        o = origin[near] @ inv[:3, :3].T + inv[:3, 3]
        d = dirs[near] @ inv[:3, :3].T
        with np.errstate(divide="ignore", invalid="ignore"):
            rd = 1.0 / d
            t0 = (-0.5 - o[:, None]) * rd
            t1 = (0.5 - o[:, None]) * rd
        t0 = np.where(np.isnan(t0), -np.inf, t0)
        t1 = np.where(np.isnan(t1), np.inf, t1)
        tmin = np.minimum(t0, t1).max(-1)
        tmax = np.maximum(t0, t1).min(-1)
        hit = (tmax >= np.maximum(tmin, 0)) & (tmin < AO_REACH)
        t = np.where(hit, np.maximum(tmin, 0), np.inf)
        nearest[near] = np.minimum(nearest[near], t)
    closed = np.where(np.isfinite(nearest), 1 - nearest / AO_REACH, 0).mean(1)
    ao = 1 - (1 - AO_FLOOR) * np.clip(closed * 2.2, 0, 1)
    buried = _inside_any(origin, inverses)
    ao[buried] = AO_FLOOR + 0.25
    return np.round(ao * 255) / 255, buried


def _plain_light(o):
    """An object whose lights never change: nothing on it runs code, moves
    or is referred to."""
    return not ({"prefab", "id", "tag"} & set(o)) and o.get("active", True) and \
        all(c["type"] in ("BoxCollider", "MeshRenderer", "Light") for c in o.get("components", []))


def _static_lights(objs, parent, plain, found):
    """Point lights that stay as they are, as (world position, fields); each
    is marked baked so the engine lights only what moves with it."""
    for o in objs:
        world = parent @ _local_matrix(o)
        ok = plain and _plain_light(o)
        for c in o.get("components", []):
            f = c.get("fields", {})
            if ok and c["type"] == "Light" and f.get("type") == "point" and f.get("intensity", 1) > 0:
                c["fields"] = dict(f, baked=True)
                found.append((world[:3, 3].copy(), c["fields"]))
        if o.get("children"):
            _static_lights(o["children"], world, ok, found)


def _lamp_near_face(world, n, v, lights):
    """Whether a lamp lies before this box face within LAMP_NEAR of it."""
    import numpy as np
    n, v = np.array(n, float), np.array(v, float)
    lin = world[:3, :3]
    centre = world[:3, :3] @ (0.5 * n) + world[:3, 3]
    eu, ev = lin @ np.cross(n, v), lin @ v
    su, sv = np.linalg.norm(eu), np.linalg.norm(ev)
    normal = np.linalg.inv(lin).T @ n
    normal /= np.linalg.norm(normal)
    for at, _ in lights:
        d = at - centre
        out = float(d @ normal)
        if out <= 0:
            continue
        du = max(abs(float(d @ eu)) / max(su, 1e-9) - su / 2, 0)
        dv = max(abs(float(d @ ev)) / max(sv, 1e-9) - sv / 2, 0)
        if out * out + du * du + dv * dv < LAMP_NEAR * LAMP_NEAR:
            return True
    return False


def _segment_blocked(a, b, inverses):
    """Which segments a[i]..b[i] pass through one of the boxes."""
    import numpy as np
    blocked = np.zeros(len(a), bool)
    lo, hi = np.minimum(a, b), np.maximum(a, b)
    for inv, (blo, bhi) in inverses:
        near = np.nonzero(~blocked & np.all((hi > blo) & (lo < bhi), axis=1))[0]
        if not len(near):
            continue
        o = a[near] @ inv[:3, :3].T + inv[:3, 3]
        d = (b[near] - a[near]) @ inv[:3, :3].T
        with np.errstate(divide="ignore", invalid="ignore"):
            rd = 1.0 / d
            t0 = (-0.5 - o) * rd
            t1 = (0.5 - o) * rd
        t0 = np.where(np.isnan(t0), -np.inf, t0)
        t1 = np.where(np.isnan(t1), np.inf, t1)
        tmin = np.maximum(np.minimum(t0, t1).max(-1), 0)
        tmax = np.minimum(np.maximum(t0, t1).min(-1), 1)
        blocked[near] |= tmax > tmin + 1e-4
    return blocked


def _lamp_light(pos, normals, boxes, lights):
    """Light of the static lamps at each vertex, in linear colour (the engine's
    gamma 2), with the engine's falloff: inverse square, windowed to zero at
    the range. Boxes between a vertex and the lamp shade it; a box holding the
    lamp itself (its shade) does not."""
    import numpy as np
    total = np.zeros((len(pos), 3))
    bounds = []
    for world in boxes:
        corners = np.array([[x, y, z, 1] for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]) @ world.T
        bounds.append((np.linalg.inv(world), (corners[:, :3].min(0), corners[:, :3].max(0))))
    offsets = np.array([[0, 0, 0], [1, 0, 0], [-1, 0, 0], [0, 0, 1], [0, 0, -1]], float) * LAMP_SPREAD
    for centre, f in lights:
        reach = max(0.01, float(f.get("range", 10)))
        color = np.array(hex_rgba(f.get("color", "#fff5e6"))[:3], float) / 255.0
        color = color * color * max(0.0, float(f.get("intensity", 1)))
        l = centre - pos
        d2 = (l * l).sum(1)
        ndl = (normals * l).sum(1) / np.sqrt(np.maximum(d2, 1e-8))
        q = d2 / (reach * reach)
        w = np.clip(1 - q * q, 0, 1)
        att = w * w / (1 + d2) * np.maximum(ndl, 0)
        lit = np.nonzero(att > 1e-4)[0]
        if not len(lit):
            continue
        lo, hi = centre - reach, centre + reach
        near = [(inv, b) for inv, b in bounds if np.all(b[1] > lo) and np.all(b[0] < hi) and
                not np.all(np.abs(inv[:3, :3] @ centre + inv[:3, 3]) < 0.5)]
        start = pos[lit] + normals[lit] * 0.02
        seen = np.zeros(len(lit))
        for off in offsets:
            seen += ~_segment_blocked(start, np.broadcast_to(centre + off, start.shape), near)
        total[lit] += color[None] * (att[lit] * seen / len(offsets))[:, None]
    return total


# How far a merged cell's interpolated light may stray from the cut one's, as
# a share of the light a vertex ends with (the shader's ambient * occlusion +
# baked * (1 + occlusion) / 2): 4% linear, 2% on screen after the gamma.
MERGE_TOL = 0.04
MERGE_AMBIENT = 0.22  # the dimmest ambient a face gets (a ceiling: the sky term's 0.7)


def _light_error(vals, guess):
    """Per vertex and colour, how far `guess` (occlusion, light rgb) is from
    `vals` in the light the shader ends with, over the share it may miss."""
    import numpy as np
    ao = vals[..., :1]
    keep = 0.5 + 0.5 * ao
    err = MERGE_AMBIENT * np.abs(guess[..., :1] - ao) + keep * np.abs(guess[..., 1:] - vals[..., 1:])
    return err / (MERGE_TOL * (MERGE_AMBIENT * ao + keep * vals[..., 1:]) + 1e-6)


def _rect_fits(vals, r0, c0, r1, c1):
    """Whether bilinear interpolation over the corners of vertex rows r0..r1
    and columns c0..c1 reproduces every vertex inside, and the quad's two
    triangles stay as close at its middle."""
    import numpy as np
    block = vals[r0:r1 + 1, c0:c1 + 1]
    a, b, c, d = block[0, 0], block[0, -1], block[-1, 0], block[-1, -1]
    s = np.linspace(0, 1, c1 - c0 + 1)[None, :, None]
    t = np.linspace(0, 1, r1 - r0 + 1)[:, None, None]
    guess = (1 - t) * ((1 - s) * a + s * b) + t * ((1 - s) * c + s * d)
    if np.any(_light_error(block, guess) > 1):
        return False
    mid = (a + b + c + d) / 4
    return bool(np.all(_light_error(mid, (a + d) / 2) <= 1) and np.all(_light_error(mid, (b + c) / 2) <= 1))


def _greedy_rects(vals, cv, cu):
    """Covers the cv x cu cells with rectangles that each pass _rect_fits,
    grown right, then down, from the first free cell in reading order."""
    import numpy as np
    free = np.ones((cv, cu), bool)
    rects = []
    for r in range(cv):
        for c in range(cu):
            if not free[r, c]:
                continue
            c1 = c + 1
            while c1 < cu and free[r, c1] and _rect_fits(vals, r, c, r + 1, c1 + 1):
                c1 += 1
            r1 = r + 1
            while r1 < cv and free[r1, c:c1].all() and _rect_fits(vals, r, c, r1 + 1, c1):
                r1 += 1
            free[r:r1, c:c1] = False
            rects.append((r, c, r1, c1))
    return rects


def _rect_loop(rect, corners, cu):
    """A rectangle's boundary vertices that some rectangle has as a corner,
    in the box quad's order (along the top, down the right, back along the
    bottom, up the left), and how many lie inside each of those sides."""
    r0, c0, r1, c1 = rect
    sides = [[(r0, c) for c in range(c0 + 1, c1)], [(r, c1) for r in range(r0 + 1, r1)],
             [(r1, c) for c in range(c1 - 1, c0, -1)], [(r, c0) for r in range(r1 - 1, r0, -1)]]
    ends = [(r0, c0), (r0, c1), (r1, c1), (r1, c0)]
    loop, extra = [], []
    for end, side in zip(ends, sides):
        loop.append(end)
        inner = [p for p in side if p in corners]
        loop += inner
        extra.append(len(inner))
    return [r * (cu + 1) + c for r, c in loop], extra


def _coarsen_face(pos, uv, ao, light, quads, cu, cv):
    """A face grid with its cells merged where the baked values allow (see
    _greedy_rects), as (pos, uv, ao, light, triangles, each triangle's cell
    centre). A merged cell keeps every corner of its neighbours that lies on
    its sides, so the mesh stays watertight with no T-junction cracks."""
    import numpy as np
    vals = np.concatenate([ao[:, None], light], 1).reshape(cv + 1, cu + 1, 4)
    rects = _greedy_rects(vals, cv, cu)
    corners = {p for r0, c0, r1, c1 in rects for p in ((r0, c0), (r0, c1), (r1, c0), (r1, c1))}
    flipped = quads[0, 0] != 0
    pos, uv, ao, light = list(pos), list(uv), list(ao), list(light)
    tris, centres = [], []
    for rect in rects:
        loop, extra = _rect_loop(rect, corners, cu)
        starts = [i for i, k in enumerate(extra) if k == 0 and extra[i - 1] == 0]
        if starts:
            # Fan from a corner whose two sides hold no extra vertex.
            at = sum(extra[:starts[0]]) + starts[0]
            loop = loop[at:] + loop[:at]
            fan = [(loop[0], loop[i], loop[i + 1]) for i in range(1, len(loop) - 1)]
        else:
            # Every corner has a neighbour's vertex beside it: fan from the middle.
            ends = [loop[0], loop[1 + extra[0]], loop[2 + extra[0] + extra[1]], loop[3 + sum(extra[:3])]]
            mid = len(pos)
            for arr in (pos, uv, ao, light):
                arr.append(np.mean([arr[i] for i in ends], 0))
            fan = [(mid, loop[i], loop[(i + 1) % len(loop)]) for i in range(len(loop))]
        r0, c0, r1, c1 = rect
        centre = np.mean([pos[r0 * (cu + 1) + c0], pos[r1 * (cu + 1) + c1]], 0)
        for t in fan:
            tris.append(t[::-1] if flipped else t)
            centres.append(centre)
    return (np.array(pos), np.array(uv), np.array(ao), np.array(light), np.array(tris), np.array(centres))


class _Chunk:
    def __init__(self):
        self.pos, self.nrm, self.uv, self.ao, self.tint, self.tris, self.light = [], [], [], [], [], [], []
        self.count = 0

    def add(self, pos, nrm, uv, ao, tint, tris, light):
        import numpy as np
        used, local = np.unique(tris, return_inverse=True)
        local = local.reshape(tris.shape) + self.count
        self.pos.append(pos[used])
        self.nrm.append(np.repeat(nrm[None], len(used), 0))
        self.uv.append(uv[used])
        self.ao.append(ao[used])
        self.light.append(light[used])
        self.tint.append(np.repeat(np.array(tint, np.uint8)[None], len(used), 0))
        self.tris.append(local)
        self.count += len(used)


def _write_level_model(path, chunks, baked):
    """One glTF mesh a chunk: glTF's axes (x mirrored, winding reversed); COLOR_0
    holds each box's tint (rgb) and the baked occlusion (alpha), _LIGHT the
    static lamps' light (linear rgb) when the level has any."""
    import base64
    import numpy as np
    data = bytearray()
    doc = {"asset": {"version": "2.0", "generator": "bluehunt tools/scenekit.py"}, "buffers": [],
           "bufferViews": [], "accessors": [], "meshes": [], "nodes": [], "scenes": [{"nodes": []}], "scene": 0}

    def accessor(arr, ctype, gltf_type, normalized=False, minmax=False):
        while len(data) % 4:
            data.append(0)
        raw = np.ascontiguousarray(arr).tobytes()
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(data), "byteLength": len(raw)})
        data.extend(raw)
        acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": ctype, "count": len(arr), "type": gltf_type}
        if normalized:
            acc["normalized"] = True
        if minmax:
            acc["min"] = [round(float(x), 4) for x in arr.min(0)]
            acc["max"] = [round(float(x), 4) for x in arr.max(0)]
        doc["accessors"].append(acc)
        return len(doc["accessors"]) - 1

    for name, ch in chunks:
        mirror = np.array([-1, 1, 1], np.float32)
        pos = (np.concatenate(ch.pos) * mirror).astype(np.float32)
        nrm = (np.concatenate(ch.nrm) * mirror).astype(np.float32)
        uv = np.concatenate(ch.uv).astype(np.float32)
        ao = (np.concatenate(ch.ao) * 255).round().astype(np.uint8)
        color = np.concatenate([np.concatenate(ch.tint), ao[:, None]], 1)
        tris = np.concatenate(ch.tris)[:, [0, 2, 1]]
        itype = (np.uint16, 5123) if ch.count < 65536 else (np.uint32, 5125)
        attrs = {"POSITION": accessor(pos, 5126, "VEC3", minmax=True), "NORMAL": accessor(nrm, 5126, "VEC3"),
                 "TEXCOORD_0": accessor(uv, 5126, "VEC2"), "COLOR_0": accessor(color, 5121, "VEC4", normalized=True)}
        if baked:
            # Three decimals: the file stays small and the light the same to the eye.
            light = np.round(np.concatenate(ch.light), 3).astype(np.float32)
            attrs["_LIGHT"] = accessor(light, 5126, "VEC3")
        idx = accessor(tris.astype(itype[0]).ravel(), itype[1], "SCALAR")
        doc["meshes"].append({"name": name, "primitives": [{"attributes": attrs, "indices": idx}]})
        doc["nodes"].append({"name": name, "mesh": len(doc["meshes"]) - 1})
        doc["scenes"][0]["nodes"].append(len(doc["nodes"]) - 1)
    doc["buffers"].append({"byteLength": len(data),
                           "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(data)).decode()})
    write_json(path + ".gltf", doc, compact=True)


def _split_tint(mat):
    """A material as (the merged meshes' material, the colour the vertices
    carry): boxes that differ only in colour share one mesh and one draw."""
    if not isinstance(mat, dict):
        return json.dumps(mat), (255, 255, 255)
    rest = {k: v for k, v in mat.items() if k != "color"}
    return json.dumps(rest, sort_keys=True), hex_rgba(mat.get("color", "#ffffff"))[:3]


def _glows(mat):
    """Whether a material lights itself (a lamp's diffuser, a sign's face):
    such a box casts no occlusion or lamp shadow, or a lamp would ring the
    ceiling it hangs from with a dark halo."""
    if isinstance(mat, str) and not mat.startswith("#"):
        path = os.path.join(RES, mat + ".mat.json")
        if not os.path.exists(path):
            path = os.path.join(SOURCE_RES, mat + ".mat.json")
        if not os.path.exists(path):
            return False
        with open(path) as f:
            mat = json.load(f)
    return isinstance(mat, dict) and bool(mat.get("unlit"))


def merge_static(objs, scene, keep=(), cell=1.0, max_cells=32, chunk=CHUNK, origin=None, ao_strength=None):
    """Static level boxes (no behaviour, nothing referring to them, not named
    in `keep`) become a few meshes, one a chunk of the floor plan and a
    material, written to Models/Level/<scene>.gltf with baked ambient
    occlusion; their holders (colliders, names, positions) stay, so physics
    and navigation see the same level. Faces are cut into cells of about
    `cell` metres so floors shade along walls, then cells are merged back
    where the bigger cell's interpolation shows the same light (flat, evenly
    lit walls become a few quads; lamp rings and corners stay fine); chunks are `chunk` metres a
    side from `origin` (x, z; by default one chunk is centred on 0, 0).
    Boxes differing only in colour share a mesh: the colour goes into the
    vertices. The light of point lights that never change is baked into the
    vertices too (shaded by the boxes) and the lights marked baked, so the
    engine spends no per-pixel light on these meshes. `ao_strength` maps a
    material to how much of its occlusion shows (0 none, 1 all), for faces
    whose darkening reads as dirt (a ceiling over shelves). Returns the new
    object list."""
    import numpy as np
    found = []
    objs = _collect_static(objs, set(keep), np.eye(4), True, found)
    if not found:
        return objs
    boxes = [w for w, m in found if not _glows(m)]
    soft = {_split_tint(material(m))[0]: k for m, k in (ao_strength or {}).items()}
    keys, faces = [], []
    lights = []
    _static_lights(objs, np.eye(4), True, lights)
    for world, mat in found:
        key, tint = _split_tint(mat)
        if key not in keys:
            keys.append(key)
        for n, v in _FACES:
            # Finer where a lamp is close: its bright ring on a ceiling is
            # smaller than the usual cells.
            near = _lamp_near_face(world, n, v, lights)
            faces.append((keys.index(key), tint) +
                         _face_grid(world, n, v, LAMP_CELL if near else cell, LAMP_MAX_CELLS if near else max_cells))
    counts = [len(f[2]) for f in faces]
    pos = np.concatenate([f[2] for f in faces])
    nrm = np.concatenate([np.repeat(f[4][None], c, 0) for f, c in zip(faces, counts)])
    ao, buried = _occlusion(pos, nrm, boxes)
    lamp = _lamp_light(pos, nrm, boxes, lights)
    inverses = [np.linalg.inv(b) for b in boxes]
    parts = []
    start = 0
    for (mi, tint, fpos, uv, normal, quads, (cu, cv)), c in zip(faces, counts):
        fao, fburied, flight = ao[start:start + c], buried[start:start + c], lamp[start:start + c]
        start += c
        if keys[mi] in soft:
            fao = 1 - (1 - fao) * soft[keys[mi]]
        centre = fpos[quads].mean(1)
        # A face wholly inside other boxes (a wall's foot in the floor) is never seen.
        if fburied.all() and _inside_any(centre + normal * 0.02, inverses).all():
            continue
        parts.append((mi, tint, normal) + _coarsen_face(fpos, uv, fao, flight, quads, cu, cv))
    grid0 = np.array(origin if origin is not None else (-chunk / 2, -chunk / 2))
    chunks = {}
    for mi, tint, normal, fpos, uv, fao, flight, tris, centre in parts:
        cells = np.floor((centre[:, [0, 2]] - grid0) / chunk).astype(int)
        for cx, cz in sorted(set(map(tuple, cells))):
            sel = (cells[:, 0] == cx) & (cells[:, 1] == cz)
            chunks.setdefault((mi, cx, cz), _Chunk()).add(fpos, normal, uv, fao, tint, tris[sel], flight)
    names, level = [], []
    for (mi, cx, cz) in sorted(chunks):
        name = f"Static {len(names)}"
        names.append((name, chunks[(mi, cx, cz)]))
        level.append({"name": name, "components": [{"type": "MeshRenderer", "fields": {
            "model": f"Models/Level/{scene}", "meshIndex": len(names) - 1,
            "materials": [json.loads(keys[mi])]}}]})
    _write_level_model(f"Models/Level/{scene}", names, bool(lights))
    return objs + [{"name": "StaticLevel", "children": level}]
