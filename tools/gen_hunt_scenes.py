#!/usr/bin/env python3
"""Writes the hunt's scenes and screen templates (consent, menu, lobby, the
level, results, settings, rating) and the star sprite into resources/.

Run from anywhere: python3 tools/gen_hunt_scenes.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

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
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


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


def button(name, r, color, target, method, caption=None, size=30, tid=None, arg=None, oid=None, children=()):
    call = {"target": {"ref": target}, "method": method}
    if arg is not None:
        call["arg"] = arg
    kids = list(children)
    if caption is not None:
        kids.append(label(name + " Label", caption, size, stretch(), tid=tid))
    return ui(name, [r, image(color), {"type": "Button", "fields": {"onClick": [call]}}], kids, oid=oid)


def canvas(name, order, comps=(), children=(), oid="root"):
    o = ui(name, [{"type": "Canvas", "fields": {"sortingOrder": order, "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 0.5}}] + list(comps), children, oid=oid)
    return o


# ---------------------------------------------------------------- world pieces

def box(name, pos, size, color, collider=True, walkable=True, children=()):
    o = {"name": name, "position": list(pos),
         "components": [],
         "children": [{"name": name + " Mesh", "scale": list(size),
                       "components": [{"type": "MeshRenderer",
                                       "fields": {"mesh": "box", "materials": [{"color": color}]}}]}]}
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
    full = os.path.join(ROOT, path)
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


def star_sprite():
    pts = []
    for i in range(10):
        r = 30 if i % 2 == 0 else 12.5
        a = math.pi / 2 + i * math.pi / 5
        pts.append((32 + r * math.cos(a), 33 - r * math.sin(a)))
    polygon_sprite("UI/Hunt/star.png", pts)


def icon_sprites():
    # The skins button: a T-shirt. The privacy button: a shield.
    polygon_sprite("UI/Hunt/shirt.png", [(22, 8), (27, 13), (37, 13), (42, 8), (59, 19), (52, 31), (46, 27),
                                         (46, 57), (18, 57), (18, 27), (12, 31), (5, 19)])
    polygon_sprite("UI/Hunt/shield.png", [(32, 5), (55, 13), (54, 32), (47, 46), (32, 59), (17, 46), (10, 32),
                                          (9, 13)])


def check_sprite():
    def pixel(x, y):
        # A thick tick: two strokes, antialiased by supersampling.
        def on(px, py):
            d1 = abs((py - 34) - (px - 14)) / 1.414 if 14 <= px <= 26 else 99
            d2 = abs((py - 46) + (px - 26) * 1.1) / 1.486 if 26 <= px <= 52 else 99
            return min(d1, d2) < 4.5
        hits = sum(on(x + dx / 4, y + dy / 4) for dx in range(4) for dy in range(4))
        return (255, 255, 255, hits * 255 // 16)
    write_png("UI/Hunt/check.png", 64, 64, pixel)


# ---------------------------------------------------------------- screens

def consent_canvas():
    def panel(name, oid, active):
        return ui(name, [stretch(), image(SHADE, True)], [
            ui("Card", [rect(size=(980, 560)), image(PANEL)], [
                label("Title", "Data protection", 40, rect((0.5, 1), (0, -70), (900, 90)), oid=f"{oid}title"),
                label("Desc", "", 32, rect((0.5, 0.5), (0, 60), (880, 130)), color=SOFT, oid=f"{oid}desc"),
                button("LinkButton", rect((0.5, 0.5), (0, -60), (880, 90)), "#00000000", "root",
                       "Policy._LinkToWeb", children=[
                           label("Link", "", 24, stretch(), color="#7fb4ff", oid=f"{oid}link")]),
                button("NoButton" if oid == "a" else "NoButtonWeb", rect((0.5, 0), (-200, 80), (320, 96)), MUTED,
                       "root", "Policy._ClickNo", "No", 36),
                button("YesButton" if oid == "a" else "YesButtonWeb", rect((0.5, 0), (200, 80), (320, 96)), PLAY,
                       "root", "Policy._ClickYes", "Yes", 36),
            ])], oid=oid, active=active)
    root = canvas("CanvasPolicy", 10, [{"type": "Policy", "fields": {
        "_Title": {"ref": "atitle"}, "_Desc": {"ref": "adesc"}, "_Link": {"ref": "alink"},
        "_PanelAndroid": {"ref": "a"}, "_PanelWebGL": {"ref": "w"}}}],
        [panel("PanelAndroid", "a", True), panel("PanelWebGL", "w", False)])
    write("UI/Hunt/CanvasPolicy.prefab.json", root)


def menu_canvas():
    panel = ui("Panel", [stretch()], [
        ui("TitleBand", [rect((0, 1), (0, -125), (0, 250), anchor_max=(1, 1)), image("#141a24c8", False)]),
        label("Title", "Blue Hunt", 96, rect((0.5, 1), (0, -100), (1000, 130)), color="#6fa8ff", tid=2,
              table="TranslateUI2"),
        ui("LevelLabel", [rect((0.5, 1), (0, -205), (600, 60))] + text_comps("", 34, color=SOFT)
           + [{"type": "Level", "fields": {"_textValue": {"ref": "lvl"}}}], oid="lvl"),
        button("PlayButton", rect((0.5, 0.5), (0, -10), (420, 110)), PLAY, "root", "MainController._Play",
               "Play", 48, tid=9),
        button("ShopButton", rect((0.5, 0.5), (-110, -145), (200, 90)), PRIMARY, "root", "MainController._Shop",
               children=[icon("ShopIcon", "UI/Hunt/shirt", 64)]),
        button("VideoButton", rect((0.5, 0.5), (110, -145), (200, 90)), DANGER, "root", "MainController._Youtube",
               "\u25b6", 44),
        button("PrivacyButton", rect((0, 0), (70, 100), (96, 80)), MUTED, "root", "MainController._Policy",
               children=[icon("PrivacyIcon", "UI/Hunt/shield", 52)]),
    ], oid="panel")
    root = canvas("CanvasMenu", 5, [{"type": "MainController", "fields": {"_Canvas": {"ref": "panel"}}}], [panel])
    write("UI/Hunt/CanvasMenu.prefab.json", root)


def chooser_canvas():
    panel = ui("ModePanel", [rect((0.5, 1), (0, -170), (440, 300)), image(PANEL)], [
        label("ModeTitle", "Game Mode", 34, rect((0.5, 1), (0, -40), (400, 56)), tid=34),
        ui("ModeList", [rect((0.5, 0.5), (0, 10), (360, 70)), image("#26303d"),
                        {"type": "Dropdown", "fields": {}}],
           [label("ModeCaption", "Normal", 30, stretch()),
            label("ModeArrow", "\u25bc", 22, rect((1, 0.5), (-30, 0), (40, 70)), color=SOFT)], oid="list"),
        button("PlayButton", rect((0.5, 0), (0, 60), (360, 84)), PLAY, "chooser", "GameMode._Play", "Play", 40,
               tid=9),
    ], oid="panel", active=False)
    chooser = canvas("CanvasGameMode", 8, [{"type": "GameMode", "fields": {"_Canvas": {"ref": "chooser"},
                                                                            "_Dropdown": {"ref": "list"}}}],
                     [panel], oid="chooser")
    stand = {"name": "GameModeStand", "id": "root",
             "components": [{"type": "BoxCollider", "fields": {"size": [6, 2, 5], "center": [0, 1, 0],
                                                                 "isTrigger": True}},
                            {"type": "GameModeStand", "fields": {"_Panel": {"ref": "panel"}}}],
             "children": [box("StandPad", (0, 0.03, 0), (6, 0.06, 5), "#3f88c5", collider=False), chooser]}
    write("UI/Hunt/GameModeStand.prefab.json", stand)


def win_canvas():
    coin = ui("CoinIcon", [rect((0.5, 0.5), (-120, 20), (64, 64)), image(WHITE, False, "Textures/UI/coins")])
    panel = ui("Panel", [rect(size=(700, 480)), image(PANEL)], [
        label("Victory", "Victory", 64, rect((0.5, 1), (0, -80), (640, 100)), color="#7ddc8a", tid=17),
        coin,
        label("CoinsValue", "+0", 48, rect((0.5, 0.5), (70, 20), (300, 70)), align="MiddleLeft", color=GOLD,
              oid="coins"),
        label("TimeValue", "00:00", 44, rect((0.5, 0.5), (0, -70), (400, 70)), color=SOFT, oid="time"),
        button("OkButton", rect((0.5, 0), (0, 70), (320, 96)), PLAY, "root", "ControllerSceneWin._ClickOk",
               children=[icon("OkIcon", "UI/Hunt/check", 72)]),
    ], oid="panel")
    root = canvas("CanvasWin", 5, [{"type": "ControllerSceneWin", "fields": {
        "_Canvas": {"ref": "panel"}, "_CoinsValue": {"ref": "coins"}, "_TimeGameValue": {"ref": "time"}}}],
        [panel])
    write("UI/Hunt/CanvasWin.prefab.json", root)


def gameover_canvas():
    panel = ui("Panel", [rect(size=(700, 420)), image(PANEL)], [
        label("GameOverTitle", "Game Over", 68, rect((0.5, 1), (0, -110), (660, 110)), color="#ff6b5e", tid=10),
        button("ExitButton", rect((0.5, 0), (0, 90), (380, 100)), PRIMARY, "root",
               "ControllerSceneGameOver._ExitScene", "Main Menu", 40, tid=12),
    ], oid="panel")
    root = canvas("CanvasGameOver", 5, [{"type": "ControllerSceneGameOver",
                                         "fields": {"_Canvas": {"ref": "panel"}}}], [panel])
    write("UI/Hunt/CanvasGameOver.prefab.json", root)


def setup_canvas():
    panel = ui("Panel", [rect(size=(640, 520)), image(PANEL)], [
        label("SetupTitle", "Settings", 44, rect((0.5, 1), (0, -55), (600, 70)), tid=11),
        # The rows between title and buttons stack in a centred column, so the
        # panel has no hole where the desktop hides the first-person row.
        ui("Body", [rect((0, 0), (0, 15), (0, -230), anchor_max=(1, 1)),
                    {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "MiddleCenter", "spacing": 14}}], [
            label("SensLabel", "Sensitivity", 30, rect(size=(600, 50)), color=SOFT, tid=15),
            ui("SensRow", [rect(size=(600, 80))], [
                button("SensMinus", rect((0.5, 0.5), (-170, 0), (96, 80)), PRIMARY, "root",
                       "CanvasSetup._SensMinus", "\u2212", 48),
                label("SensValue", "1", 40, rect(size=(200, 80)), oid="sens"),
                button("SensPlus", rect((0.5, 0.5), (170, 0), (96, 80)), PRIMARY, "root", "CanvasSetup._SensPlus",
                       "+", 48),
            ]),
            ui("FirstPersonRow", [rect(size=(560, 80))], [
                button("ViewToggle", rect((0, 0.5), (90, 0), (72, 72)), "#26303d", "root", "CanvasSetup._ChangeView",
                       children=[ui("Check", [stretch(8), image(PLAY, False, "UI/Hunt/check")], oid="check")]),
                label("ViewLabel", "First Person View", 30, rect((0, 0.5), (370, 0), (440, 72)), align="MiddleLeft",
                      tid=14),
            ], oid="fpv"),
        ]),
        button("MainMenuButton", rect((0.5, 0), (-150, 70), (270, 90)), MUTED, "root", "CanvasSetup._MainMenu",
               "Main Menu", 30, tid=12),
        button("ReturnButton", rect((0.5, 0), (150, 70), (270, 90)), PLAY, "root", "CanvasSetup._Close",
               "Return to game", 28, tid=13),
    ])
    root = canvas("CanvasSetup", 30, [{"type": "CanvasSetup", "fields": {
        "_SensValue": {"ref": "sens"}, "_Check": {"ref": "check"}, "_FirstPersonView": {"ref": "fpv"}}}],
        [ui("Shade", [stretch(), image("#00000090")]), panel])
    write("UI/CanvasSetup.prefab.json", root)


def rate_canvas():
    stars = []
    for i in range(5):
        stars.append(button(f"Star{i + 1}", rect((0.5, 0.5), ((i - 2) * 110, 20), (96, 96)), "#00000000", "root",
                            "CanvasRate._Rate", arg=i + 1, children=[
                                ui(f"StarSlot{i + 1}", [stretch(), image(SLOT, False, "UI/Hunt/star")]),
                                ui(f"StarImage{i + 1}", [stretch(), image(GOLD, False, "UI/Hunt/star")],
                                   oid=f"s{i}")]))
    panel = ui("Panel", [rect(size=(680, 440)), image("#141a24")], [
        label("RateTitle", "Rate this game!", 40, rect((0.5, 1), (0, -70), (640, 100)), tid=18)] + stars + [
        button("LaterButton", rect((0.5, 0), (-150, 70), (260, 90)), MUTED, "root", "CanvasRate._ButtonLater",
               "Later", 34, tid=19),
        button("RateButton", rect((0.5, 0), (150, 70), (260, 90)), PLAY, "root", "CanvasRate._ButtonRate", "Rate",
               34, tid=20),
    ])
    root = canvas("CanvasRate", 20, [{"type": "CanvasRate", "fields": {
        "_Stars": [{"ref": f"s{i}"} for i in range(5)]}}], [ui("Shade", [stretch(), image("#00000090")]), panel])
    write("UI/CanvasRate.prefab.json", root)


# ---------------------------------------------------------------- scenes

def menu_backdrop():
    """A little stage behind the menus: grass, a wall and the monster idling."""
    return [
        camera((0, 2.2, -7.5), (6, 0, 0)), sun(),
        box("Ground", (0, -0.25, 8), (40, 0.5, 40), "#6f9a4c", collider=False),
        box("BackWall", (0, 2, 9), (30, 4, 0.6), "#c8553d", collider=False),
        {"name": "MonsterShow", "position": [7.6, 0, 3], "rotation": [0, 200, 0], "components": [
            {"type": "SkinnedMeshRenderer", "fields": {"model": "Models/BlueMonster"}},
            {"type": "Animator", "fields": {"controller": "Models/BlueMonster", "startState": "idle"}}]},
    ]


def policy_scene():
    write("scenes/Policy.scene.json", {"settings": {"clear_color": "#0b0f16"}, "objects": [
        camera(color="#0b0f16"), state_object(), {"name": "Consent", "prefab": "UI/Hunt/CanvasPolicy"}]})


def main_scene():
    write("scenes/Main.scene.json", {"settings": settings((14, 40)), "objects": menu_backdrop() + [
        state_object(), ads(banner=True, inter=True), {"name": "Menu", "prefab": "UI/Hunt/CanvasMenu"}]})


def lobby_scene():
    objs = [sun(), {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads(True, True, True),
            {"name": "Spawn", "position": [0, 0.05, -6]}]
    objs.append(floor("LobbyFloor", -12, 12, -12, 12, "#8a9a5b"))
    objs += walls(-12, 12, -12, 12, "#d9c6a5", gaps=[("W", 0, 4), ("E", 0, 4)], prefix="LobbyWall")
    # Two doorways into the other modes, each a coloured alcove with a room trigger.
    for side, x, scene, color in (("W", -14, "GameBrumbo", "#e07b39"), ("E", 14, "GameMonster", "#9c4dcc")):
        objs.append(floor(f"Alcove{side}Floor", x - 2, x + 2, -2, 2, color))
        # Open on the lobby side; the side walls stop at the lobby wall's
        # outer face instead of running into it face to face.
        inner = 0.5 if side == "W" else -0.5
        x0, x1 = (x - 2, x + 2 - inner) if side == "W" else (x - 2 - inner, x + 2)
        objs += walls(x0, x1, -2, 2, color, sides="NSW" if side == "W" else "NSE", prefix=f"Alcove{side}Wall")
        objs.append(trigger(f"Room{scene}", (x, 1.2, 0), (3, 2.4, 3),
                            [{"type": "EnterRoom", "fields": {"_SceneName": scene}}]))
    # The difficulty stand around the spawn: its panel shows while the player stands on it.
    objs.append({"name": "GameModeStand", "prefab": "UI/Hunt/GameModeStand", "position": [0, 0, -6]})
    objs.append({"name": "ChestADmoney", "prefab": "Objects/ChestADmoney", "position": [6, 0, 6],
                 "rotation": [0, 225, 0]})
    objs.append(box("Sign", (0, 1.6, 11.6), (8, 1.6, 0.2), "#3f88c5", collider=False))
    write("scenes/Lobby.scene.json", {"settings": settings((20, 60)), "objects": objs})


# The hunt's level, laid out along +z so the way to the exit is straight:
# spawn room, corridor, hall (with side rooms), corridor, exit room. Stone
# floors in checker tiles (each area its own tone), cream walls, darker
# corridor walls and dark door frames, so floor, wall and doorway never blend.
TILE = 3.0
ROOM_FLOOR = ("#8a93a0", "#7f8895")
CORRIDOR_FLOOR = ("#6b727e", "#626975")
HALL_FLOOR = ("#a89c84", "#9c9078")
SIDE_FLOOR = ("#83926f", "#798865")
EXIT_FLOOR = ("#7fa07a", "#74956f")
# Less ambient than the menus' stages: floors lit from above stop washing out
# and the wall faces turned from the sun stay apart from the lit ones.
GAME_AMBIENT = "#9ea6b2"
# The player's and the catch camera's sky: far walls fade into it, not into a
# greyer blue.
PLAYER_SKY = "#9fc2dc"
GAME_SUN = 0.6
WALL = "#d9c6a5"
WALL_DARK = "#b98b5e"
SIDE_WALL = "#cdb38c"
DOOR = "#5b3f2c"


def corridor(name, z0, z1):
    """A corridor 4 wide along z between two room walls (0.5 thick); its own
    walls stop at the room walls' faces so none of their faces coincide."""
    objs = [floor(f"{name}Floor", -2, 2, z0, z1, *CORRIDOR_FLOOR, tile=TILE)]
    length, mid = z1 - z0 - 0.5, (z0 + z1) / 2
    objs += [box(f"{name}W", (-2, 1.5, mid), (0.5, 3, length), WALL_DARK),
             box(f"{name}E", (2, 1.5, mid), (0.5, 3, length), WALL_DARK)]
    return objs


def game_scene():
    objs = [sun(GAME_SUN), {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads(True, True, True),
            {"name": "Spawn", "position": [0, 0.05, -3]}]
    objs.append(floor("SpawnFloor", -6, 6, -6, 6, *ROOM_FLOOR, tile=TILE))
    objs += walls(-6, 6, -6, 6, WALL, gaps=[("N", 0, 4)], prefix="SpawnWall", post=DOOR)
    objs += corridor("CorridorSouth", 6, 18)
    objs.append(floor("HallFloor", -14, 14, 18, 42, *HALL_FLOOR, tile=TILE))
    objs += walls(-14, 14, 18, 42, WALL, gaps=[("S", 0, 4), ("N", 0, 4), ("W", 30, 4), ("E", 30, 4)],
                  prefix="HallWall", post=DOOR)
    for i, (x, z) in enumerate(((-7, 25), (7, 25), (-7, 35), (7, 35))):
        objs.append(box(f"Pillar{i}", (x, 1.5, z), (2, 3, 2), "#c8553d"))
    for side, x0, x1 in (("West", -26, -14), ("East", 14, 26)):
        objs.append(floor(f"Room{side}Floor", x0, x1, 24, 36, *SIDE_FLOOR, tile=TILE))
        # The side shared with the hall is the hall's own wall.
        objs += walls(x0, x1, 24, 36, SIDE_WALL, sides="NSW" if side == "West" else "NSE",
                      prefix=f"Room{side}Wall")
        cx = (x0 + x1) / 2
        objs.append(box(f"Crate{side}", (cx, 0.75, 33), (1.5, 1.5, 1.5), "#8a5a2b"))
    objs += corridor("CorridorNorth", 42, 54)
    objs.append(floor("ExitFloor", -6, 6, 54, 64, *EXIT_FLOOR, tile=TILE))
    objs += walls(-6, 6, 54, 64, WALL, gaps=[("S", 0, 4)], prefix="ExitWall", post=DOOR)
    # The exit: a green door in a white frame in the far wall, a yellow lamp
    # above it; walking into it wins the hunt.
    objs.append(box("ExitDoor", (0, 1.4, 63.7), (3, 2.8, 0.2), "#2fbf4f", collider=False))
    for k, x in enumerate((-1.7, 1.7)):
        objs.append(box(f"ExitFrame{k}", (x, 1.5, 63.65), (0.4, 3.0, 0.3), "#f2efe6", collider=False))
    objs.append(box("ExitSignal", (0, 3.1, 63.6), (1.2, 0.4, 0.2), "#ffd54a", collider=False))
    objs.append(trigger("ExitRoom", (0, 1.2, 62.5), (4, 2.4, 2.2), [{"type": "EnterRoom",
                                                                     "fields": {"_SceneName": "Win"}}]))
    # Falling off the level: wide volumes under and around it.
    objs.append(trigger("DeadZoneBelow", (0, -12, 29), (120, 4, 140), [{"type": "DeadZone"}]))
    for i, (x, z, sx, sz) in enumerate(((0, -30, 120, 4), (0, 90, 120, 4), (-50, 29, 4, 140), (50, 29, 4, 140))):
        objs.append(trigger(f"DeadZoneEdge{i}", (x, -2, z), (sx, 8, sz), [{"type": "DeadZone"}]))
    # Patrol points: the hall, both side rooms and the two corridors.
    points = [(-10, 22), (10, 22), (-10, 39), (10, 39), (0, 30), (-20, 30), (20, 30), (0, 13), (0, 48)]
    for i, (x, z) in enumerate(points):
        objs.append({"name": f"PatrolPoint{i}", "position": [x, 0, z], "components": [{"type": "ClassPoints0"}]})
    # The monster waits in the hall's far corner, out of sight of the spawn
    # room, facing the corridor mouth: it notices a player halfway down the
    # corridor, not the moment the level starts.
    objs.append({"name": "BlueMonster", "prefab": "Bots/Enemy/BlueMonster", "position": [6, 0, 38],
                 "rotation": [0, 197, 0]})
    # The monster's arms reach 0.77 from its middle: paths keep that far from
    # walls and pillars so they never pass through them at corners.
    write("scenes/Game.scene.json", {"settings": settings((22, 70), PLAYER_SKY, GAME_AMBIENT, agent_radius=0.8),
                                     "objects": objs})


def result_scene(name, prefab, sky):
    objs = menu_backdrop() + [state_object(), ads(True, False), {"name": name, "prefab": prefab}]
    write(f"scenes/{name}.scene.json", {"settings": settings((14, 40), sky), "objects": objs})


if __name__ == "__main__":
    star_sprite()
    check_sprite()
    icon_sprites()
    consent_canvas()
    menu_canvas()
    chooser_canvas()
    win_canvas()
    gameover_canvas()
    setup_canvas()
    rate_canvas()
    policy_scene()
    main_scene()
    lobby_scene()
    game_scene()
    result_scene("Win", "UI/Hunt/CanvasWin", "#a9c4d8")
    result_scene("GameOver", "UI/Hunt/CanvasGameOver", "#5a4a5a")
