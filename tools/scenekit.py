"""The shared kit of the content generators: where content is written, how
each kind of file is written (every generator overwrites its outputs in full,
deterministically), and the pieces scenes and screens are made of (UI rects,
labels, buttons, canvases, boxes, triggers, walls, floors, lights, settings).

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
    """A box's material: "#rrggbb" is a flat colour, any other text the path
    of a material file, a dict a material written out in full."""
    if isinstance(look, dict):
        return look
    return {"color": look} if look.startswith("#") else look


def part(name, pos, size, color, rot=(0, 0, 0)):
    """A coloured box of a model: no collider, just the look."""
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


def settings(fog=(18, 70), sky="#9fb8cc", ambient="#c4cad6", agent_radius=0.5):
    return {"clear_color": sky, "ambient": ambient,
            "fog": {"start": fog[0], "end": fog[1], "color": sky},
            "nav": {"agentRadius": agent_radius, "agentHeight": 2.0, "agentClimb": 0.4, "cellSize": 0.25}}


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


def floor(name, x0, x1, z0, z1, color, color2=None, tile=None):
    """A walkable slab; with `tile` its top shows a checkerboard of two tones
    of about that cell size: a texture one pixel a cell, sampled nearest, so
    the whole floor stays one draw."""
    size = (x1 - x0, 0.5, z1 - z0)
    o = box(name, ((x0 + x1) / 2, -0.25, (z0 + z1) / 2), size, color)
    if tile:
        nx, nz = max(1, round(size[0] / tile)), max(1, round(size[2] / tile))
        tones = [hex_rgba(color), hex_rgba(color2)]
        path = f"Textures/Hunt/{name}"
        write_png(path + ".png", nx, nz, lambda x, y: tones[(x + y) % 2])
        o["children"][0]["components"][0]["fields"]["materials"] = [{"color": "#ffffff", "texture": path}]
    return o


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
