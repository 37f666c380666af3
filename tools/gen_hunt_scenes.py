#!/usr/bin/env python3
"""Writes the hunt's scenes and screen templates (consent, menu, lobby, the
level, results, settings, rating) and the star sprite into resources/.

Run from anywhere: python3 tools/gen_hunt_scenes.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_hunt_level  # noqa: E402
import gen_monster  # noqa: E402  (the lobby's townsfolk come from the monster mode's bots)
from scenekit import *  # noqa: E402,F401,F403  (the shared pieces of every scene)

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


def pause_sprite():
    # Two upright bars: the pause sign on the phone's pause button and the pause panel.
    def pixel(x, y):
        on = 14 <= y <= 50 and (16 <= x <= 27 or 37 <= x <= 48)
        return (255, 255, 255, 255 if on else 0)
    write_png("UI/Hunt/pause.png", 64, 64, pixel)


def replay_sprite():
    # A circular arrow: "play again" on the result screens.
    def pixel(x, y):
        dx, dy = x - 31.5, y - 31.5
        r = math.hypot(dx, dy)
        a = math.degrees(math.atan2(-dy, dx)) % 360
        ring = 15 <= r <= 23 and not (20 <= a <= 75)
        # the arrow head at the ring's open end, pointing clockwise
        hx, hy = x - 46, y - 20
        head = hy >= -2 and abs(hx) <= 9 - (hy + 2) * 0.75 and hy <= 12
        return (255, 255, 255, 255 if ring or head else 0)
    write_png("UI/Hunt/replay.png", 64, 64, pixel)


# ---------------------------------------------------------------- screens

def consent_canvas():
    def panel(name, oid, active):
        # A veil, not a wall: the menu's room shows behind the question. The
        # question shows first; the room fades in behind it a few frames later.
        reveal = {"type": "BackdropReveal", "fields": {"_Seconds": 0.4}}
        return ui(name, [stretch(), image(SHADE + "a0", True), reveal], [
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


def play_again_button(pos, size):
    # Back through the lobby's chooser, which opens on the last difficulty:
    # the circular arrow and a caption the game fills in the player's language.
    w, h = size
    return button("PlayAgainButton", rect((0.5, 0), pos, size), PLAY, "again", "PlayAgain._Click",
                  oid="again", children=[
                      ui("PlayAgainIcon", [rect((0, 0.5), (38, 0), (52, 52)), image(WHITE, False, "UI/Hunt/replay")]),
                      label("PlayAgainCaption", "Play again", 28, rect((0.5, 0.5), (30, 0), (w - 84, h - 12)),
                            oid="againcap")],
                  comps=[{"type": "PlayAgain", "fields": {"_Caption": {"ref": "againcap"}}}])


def win_canvas():
    coin = ui("CoinIcon", [rect((0.5, 0.5), (-120, 20), (64, 64)), image(WHITE, False, "Textures/UI/coins")])
    panel = ui("Panel", [rect(size=(700, 480)), image(PANEL)], [
        label("Victory", "Victory", 64, rect((0.5, 1), (0, -80), (640, 100)), color="#7ddc8a", tid=17),
        coin,
        label("CoinsValue", "+0", 48, rect((0.5, 0.5), (70, 20), (300, 70)), align="MiddleLeft", color=GOLD,
              oid="coins"),
        label("TimeValue", "00:00", 44, rect((0.5, 0.5), (0, -70), (400, 70)), color=SOFT, oid="time"),
        button("OkButton", rect((0.5, 0), (-175, 70), (220, 96)), PLAY, "root", "ControllerSceneWin._ClickOk",
               children=[icon("OkIcon", "UI/Hunt/check", 72)]),
        play_again_button((135, 70), (320, 96)),
    ], oid="panel")
    root = canvas("CanvasWin", 5, [{"type": "ControllerSceneWin", "fields": {
        "_Canvas": {"ref": "panel"}, "_CoinsValue": {"ref": "coins"}, "_TimeGameValue": {"ref": "time"}}}],
        [panel])
    write("UI/Hunt/CanvasWin.prefab.json", root)


def gameover_canvas():
    panel = ui("Panel", [rect(size=(700, 420)), image(PANEL)], [
        label("GameOverTitle", "Game Over", 68, rect((0.5, 1), (0, -110), (660, 110)), color="#ff6b5e", tid=10),
        button("ExitButton", rect((0.5, 0), (-160, 90), (300, 100)), PRIMARY, "root",
               "ControllerSceneGameOver._ExitScene", "Main Menu", 36, tid=12),
        play_again_button((160, 90), (300, 100)),
    ], oid="panel")
    root = canvas("CanvasGameOver", 5, [{"type": "ControllerSceneGameOver",
                                         "fields": {"_Canvas": {"ref": "panel"}}}], [panel])
    write("UI/Hunt/CanvasGameOver.prefab.json", root)


# Height of a row of the settings' right-hand column.
ROW = 76


def setup_stepper(name, i, oid, minus, plus):
    # A label over a minus button, the value and a plus button.
    return ui(name, [rect(size=(520, ROW))], [
        label(name + "Label", "", 26, rect((0, 0.5), (120, 0), (240, 72)), align="MiddleLeft", color=SOFT,
              oid=f"xl{i}"),
        button(name + "Minus", rect((0, 0.5), (290, 0), (80, 72)), PRIMARY, "root", minus, "\u2212", 40),
        label(name + "Value", "", 32, rect((0, 0.5), (385, 0), (110, 72)), oid=oid),
        button(name + "Plus", rect((0, 0.5), (480, 0), (80, 72)), PRIMARY, "root", plus, "+", 40),
    ])


def setup_extras():
    # The right-hand column: volumes, inverted look, field of view.
    # Five rows between the title and the buttons, clear of both.
    return ui("Extras", [rect((0.75, 0.5), (-10, 12), (540, 5 * ROW)),
                         {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "MiddleCenter", "spacing": 0}}], [
        setup_stepper("Music", 0, "music", "CanvasSetup._MusicMinus", "CanvasSetup._MusicPlus"),
        setup_stepper("Effects", 1, "effects", "CanvasSetup._EffectsMinus", "CanvasSetup._EffectsPlus"),
        ui("InvertRow", [rect(size=(520, ROW))], [
            label("InvertLabel", "", 26, rect((0, 0.5), (120, 0), (240, 72)), align="MiddleLeft", color=SOFT,
                  oid="xl2"),
            button("InvertToggle", rect((0, 0.5), (385, 0), (72, 72)), "#26303d", "root", "CanvasSetup._ChangeInvert",
                   children=[ui("InvertCheck", [stretch(8), image(PLAY, False, "UI/Hunt/check")], oid="invert")]),
        ]),
        setup_stepper("Fov", 3, "fov", "CanvasSetup._FovMinus", "CanvasSetup._FovPlus"),
        ui("LanguageRow", [rect(size=(520, ROW))], [
            label("LanguageLabel", "", 26, rect((0, 0.5), (120, 0), (240, 72)), align="MiddleLeft", color=SOFT,
                  oid="xl4"),
            button("LanguageButton", rect((0, 0.5), (385, 0), (270, 72)), PRIMARY, "root",
                   "CanvasSetup._ChangeLanguage", children=[label("LanguageValue", "", 28, stretch(), oid="lang")]),
        ]),
    ])


def setup_canvas():
    panel = ui("Panel", [rect(size=(1200, 600)), image(PANEL)], [
        label("SetupTitle", "Settings", 44, rect((0.5, 1), (0, -55), (600, 70)), tid=11),
        # The rows between title and buttons stack in a centred column, so the
        # panel has no hole where the desktop hides the first-person row.
        ui("Body", [rect((0.25, 0.5), (10, 25), (600, 380)),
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
        setup_extras(),
        button("MainMenuButton", rect((0.5, 0), (-150, 70), (270, 90)), MUTED, "root", "CanvasSetup._MainMenu",
               "Main Menu", 30, tid=12),
        button("ReturnButton", rect((0.5, 0), (150, 70), (270, 90)), PLAY, "root", "CanvasSetup._Close",
               "Return to game", 28, tid=13),
    ])
    root = canvas("CanvasSetup", 30, [{"type": "PausesWorld"}, {"type": "CanvasSetup", "fields": {
        "_SensValue": {"ref": "sens"}, "_Check": {"ref": "check"}, "_FirstPersonView": {"ref": "fpv"},
        "_MusicValue": {"ref": "music"}, "_EffectsValue": {"ref": "effects"}, "_FovValue": {"ref": "fov"},
        "_InvertCheck": {"ref": "invert"},
        "_LanguageValue": {"ref": "lang"}, "_ExtraLabels": [{"ref": f"xl{i}"} for i in range(5)]}}],
        [ui("Shade", [stretch(), image("#00000090")]), panel])
    write("UI/CanvasSetup.prefab.json", root)


def pause_canvas():
    panel = ui("Panel", [rect(size=(560, 520)), image(PANEL)], [
        icon("PauseSign", "UI/Hunt/pause", 96),
        ui("Buttons", [rect((0.5, 0.5), (0, -55), (420, 330)),
                       {"type": "VerticalLayoutGroup", "fields": {"childAlignment": "MiddleCenter", "spacing": 18}}], [
            button("ResumeButton", rect(size=(420, 90)), PLAY, "root", "CanvasPause._Resume", "Return to game", 32,
                   tid=13),
            button("SettingsButton", rect(size=(420, 90)), PRIMARY, "root", "CanvasPause._Settings", "Settings", 32,
                   tid=11),
            button("MainMenuButton", rect(size=(420, 90)), MUTED, "root", "CanvasPause._MainMenu", "Main Menu", 32,
                   tid=12),
        ]),
    ])
    panel["children"][0]["components"][0] = rect((0.5, 1), (0, -80), (96, 96))
    root = canvas("CanvasPause", 30, [{"type": "PausesWorld"}, {"type": "CanvasPause"}],
                  [ui("Shade", [stretch(), image("#00000090")]), panel])
    write("UI/CanvasPause.prefab.json", root)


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

MENU_ROOM = "MenuRoom"


def menu_backdrop():
    """A little stage behind the menus: a lamp-lit storeroom (brick, plaster,
    a plank floor, crates and shelves, pipes, a glowing EXIT over the back
    door) with the monster idling in the light on the right."""
    x0, x1, z0, z1, h = -12, 12, -10, 12.5, 5.0
    brick, plaster = surface("Brick", "#c98f78"), surface("Plaster", "#d9d2c4")
    # The camera looks nearly level so the monster's face shows under the
    # title band (the top third of the screen, a little more on phones).
    monster = (4.3, 0, -1.3)
    objs = [camera((0, 2.2, -7.5), (1.5, 0, 0), color="#1a1c22"), sun(0.4),
            part("StageFloor", (0, -0.25, 1), (x1 - x0, 0.5, z1 - z0), surface(WOOD, "#d0a878", 0.6)),
            part("StageBack", (0, h / 2, z1), (x1 - x0, h, 0.5), brick),
            part("StageWallW", (x0, h / 2, 1), (0.5, h, z1 - z0), plaster),
            part("StageWallE", (x1, h / 2, 1), (0.5, h, z1 - z0), plaster),
            part("StageSkirtW", (x0 + 0.3, 0.6, 1), (0.1, 1.2, z1 - z0), surface(WOOD, "#7a5636", 1)),
            part("StageSkirtE", (x1 - 0.3, 0.6, 1), (0.1, 1.2, z1 - z0), surface(WOOD, "#7a5636", 1)),
            part("BackDoor", (0, 1.2, z1 - 0.27), (1.6, 2.4, 0.06), surface(WOOD, "#5b3f2c", 1)),
            part("BackDoorFrame", (0, 2.5, z1 - 0.28), (2.0, 0.2, 0.08), STEEL)]
    objs += ceiling("StageCeiling", x0, x1, z0, z1, h, plaster, beams=3.0)
    objs.append(sign("ExitSign", (0, 3.1, z1 - 0.3), (1.3, 0.45, 0.08), "#1f8a3c", "EXIT", "#e8ffe8",
                     char=0.32, light="#40ff80"))
    objs += lamp("LampMonster", (monster[0] - 0.4, h, monster[2] - 0.6), "#cfe0ff", 7.0, 10.0, hang=0.9)
    objs += lamp("LampLeft", (-5.5, h, 4.0), "#ffd29a", 6.0, 11.0, hang=0.9)
    objs += lamp("LampBack", (1.0, h, 9.5), "#ffd29a", 4.0, 9.0, hang=0.6)
    objs += [crate("StageCrate0", (-7.4, 0, 7.2), 1.2, 12, False), crate("StageCrate1", (-6.0, 0, 7.6), 1.0, -8, False),
             crate("StageCrate2", (-7.0, 1.2, 7.3), 0.8, 30, False), crate("StageCrate3", (-9.6, 0, 3.0), 1.1, 5, False),
             shelf("StageShelf0", (-4.0, 0, z1 - 0.55), 0, collider=False),
             shelf("StageShelf1", (4.4, 0, z1 - 0.55), 0, collider=False),
             table("StageTable", (-3.0, 0, 1.8), 10, collider=False),
             shelf("StageShelf2", (x1 - 0.55, 0, 8.5), 90, collider=False),
             crate("StageCrate4", (10.2, 0, 10.6), 1.2, -12, False),
             part("StageRug", (1.5, 0.01, 3.5), (5.0, 0.02, 3.4), surface("Fabric", "#ffa898", 0.8))]
    objs += pipe("StagePipe0", (x0 + 0.5, h - 0.4, z1 - 0.5), (x1 - 0.5, h - 0.4, z1 - 0.5))
    objs += pipe("StagePipe1", (x1 - 0.5, h - 0.7, z0), (x1 - 0.5, h - 0.7, z1 - 0.5), 0.2, "#8a6f52")
    objs.append({"name": "MonsterShow", "position": list(monster), "rotation": [0, 205, 0], "components": [
        {"type": "SkinnedMeshRenderer", "fields": {"model": "Models/BlueMonster"}},
        {"type": "Animator", "fields": {"controller": "Models/BlueMonster", "startState": "idle"}}]})
    return merge_static(objs, MENU_ROOM, chunk=26, origin=(-13, -11))


def menu_settings(haze="#2a2824"):
    """Indoors: warm ambient, lamps do the rest; the haze only at the back."""
    st = settings((16, 40), haze, "#a8a49c")
    st["shadows"] = {"enabled": False}
    return st


def policy_scene():
    write("scenes/Policy.scene.json", {"settings": menu_settings(), "objects": menu_backdrop() + [
        state_object(), {"name": "Consent", "prefab": "UI/Hunt/CanvasPolicy"}]})


def menu_music():
    # Quiet ambient music in the menu and the lobby (under the player's music volume).
    return {"name": "Music", "prefab": "Sounds/Music/ambient"}


def main_scene():
    write("scenes/Main.scene.json", {"settings": menu_settings(), "objects": menu_backdrop() + [
        state_object(), ads(banner=True, inter=True), {"name": "Menu", "prefab": "UI/Hunt/CanvasMenu"},
        menu_music()]})


LOBBY_H = 5.6  # the hall's ceiling; its walls' colliders stay 3 m high


def lobby_scene():
    objs = [sun(0.35), {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads(True, True, True),
            {"name": "Spawn", "position": [0, 0.05, -6]}]
    objs.append(floor("LobbyFloor", -12, 12, -12, 12, surface("FloorTiles", "#d6cdbd", 0.5)))
    objs += walls(-12, 12, -12, 12, surface("Brick", "#d9b49a"), gaps=[("W", 0, 4), ("E", 0, 4)], prefix="LobbyWall")
    # Two doorways into the other modes, each a coloured alcove with a room trigger.
    for side, x, scene, color in (("W", -14, "GameBrumbo", "#e07b39"), ("E", 14, "GameMonster", "#9c4dcc")):
        objs.append(floor(f"Alcove{side}Floor", x - 2, x + 2, -2, 2, surface("FloorTiles", color, 0.5)))
        # Open on the lobby side; the side walls stop at the lobby wall's
        # outer face instead of running into it face to face.
        inner = 0.5 if side == "W" else -0.5
        x0, x1 = (x - 2, x + 2 - inner) if side == "W" else (x - 2 - inner, x + 2)
        objs += walls(x0, x1, -2, 2, surface("Plaster", color), sides="NSW" if side == "W" else "NSE",
                      prefix=f"Alcove{side}Wall")
        objs.append(trigger(f"Room{scene}", (x, 1.2, 0), (3, 2.4, 3),
                            [{"type": "EnterRoom", "fields": {"_SceneName": scene}}]))
    objs += lobby_dressing()
    # The difficulty stand around the spawn: its panel shows while the player stands on it.
    objs.append({"name": "GameModeStand", "prefab": "UI/Hunt/GameModeStand", "position": [0, 0, -6]})
    objs.append({"name": "ChestADmoney", "prefab": "Objects/ChestADmoney", "position": [6, 0, 6],
                 "rotation": [0, 225, 0]})
    objs.append(sign("Sign", (0, 3.9, 11.7), (8, 1.6, 0.2), "#3f88c5", "BLUE HUNT", "#ffffff", char=0.9,
                     light="#9cc8ff"))
    objs += lobby_items()
    objs.append(shop_zone((-8, 0, 3.5)))
    objs += lobby_characters()
    objs.append(menu_music())
    objs += gen_monster.lobby_bots()
    st = settings((26, 70), "#3a3630", "#9a968c")
    st["shadows"] = {"enabled": False}
    write("scenes/Lobby.scene.json", {"settings": st, "objects": merge_static(objs, "Lobby", chunk=25, origin=(-12.5, -12.5))})


def lobby_dressing():
    """The hall around the lobby's walls: upper walls and a beamed ceiling,
    lamps, the mode doorways' signs and their alcoves' lamps and ceilings,
    crates in the corners, shelves and pipes along the walls. Nothing stands
    where the player, the stands or the townsfolk go."""
    plaster, h = surface("Plaster", "#e4dccd"), LOBBY_H
    up = h - 3.0
    objs = [part("LobbyUpperN", (0, 3 + up / 2, 12), (24.5, up, 0.5), plaster),
            part("LobbyUpperS", (0, 3 + up / 2, -12), (24.5, up, 0.5), plaster),
            part("LobbyUpperW", (-12, 3 + up / 2, 0), (0.5, up, 23.5), plaster),
            part("LobbyUpperE", (12, 3 + up / 2, 0), (0.5, up, 23.5), plaster),
            part("LobbyCornice", (0, 3.05, 0), (23.6, 0.1, 23.6), surface(WOOD, "#7a5636", 1))]
    # The cornice is a frame, not a slab: cut as four strips.
    objs.pop()
    for name, pos, size in (("N", (0, 3.0, 11.68), (23.4, 0.14, 0.14)), ("S", (0, 3.0, -11.68), (23.4, 0.14, 0.14)),
                            ("W", (-11.68, 3.0, 0), (0.14, 0.14, 23.4)), ("E", (11.68, 3.0, 0), (0.14, 0.14, 23.4))):
        objs.append(part("LobbyCornice" + name, pos, size, surface(WOOD, "#7a5636", 1)))
    objs += ceiling("LobbyCeiling", -12.25, 12.25, -12.25, 12.25, h, plaster, beams=4.0)
    for i, (x, z) in enumerate(((-6, -6), (6, -6), (-6, 6), (6, 6))):
        objs += lamp(f"LobbyLamp{i}", (x, h, z), "#ffdcae", 4.0, 12.0, hang=1.2)
    for side, x, color, arrow in (("W", -14, "#e07b39", "\u25c0"), ("E", 14, "#9c4dcc", "\u25b6")):
        # From inside the lobby's upper wall outwards: no face shares the wall's plane.
        a0, a1 = (x - 2.25, -12.1) if side == "W" else (12.1, x + 2.25)
        objs += ceiling(f"Alcove{side}Ceiling", a0, a1, -2.25, 2.25, 3.0, surface("Plaster", color))
        objs += lamp(f"Alcove{side}Lamp", (x, 3.0, 0), color, 3.0, 5.0)
        wall_x = -11.72 if side == "W" else 11.72
        objs.append(sign(f"Alcove{side}Sign", (wall_x, 3.9, 0), (3.2, 1.1, 0.12), color, arrow, "#ffffff",
                         yaw=270 if side == "W" else 90, char=0.8, light=color))
    for i, (x, z, yaw) in enumerate(((-10.6, -10.6, 10), (10.6, -10.6, -15), (-10.6, 10.6, 25), (10.6, 10.6, 5))):
        objs.append(crate(f"LobbyCrate{i}", (x, 0, z), 1.2, yaw))
        objs.append(crate(f"LobbyCrateTop{i}", (x + 0.1, 1.2, z - 0.05), 0.8, yaw + 20, collider=False))
    objs += [shelf("LobbyShelf0", (-6.5, 0, -11.45), 180), shelf("LobbyShelf1", (6.5, 0, -11.45), 180),
             table("LobbyTable", (-11.0, 0, -6.5), 90, (1.6, 0.78, 0.8))]
    for k, x in enumerate((-11.55, 11.55)):
        objs += pipe(f"LobbyPipe{k}", (x, h - 0.5, -11.6), (x, h - 0.5, 11.6))
    return objs


def shop_zone(at):
    """The skins shop's corner: a blue pad under a kiosk with a shirt sign;
    stepping on the pad opens the shop."""
    x, y, z = at
    kiosk = [box("ShopPad", (0, 0.03, 0), (3, 0.06, 3), "#2f6fb5", collider=False),
             box("ShopCounter", (0, 0.5, 1.9), (3, 1, 0.6), surface(WOOD, "#ffc83d", 1.0)),
             box("ShopPostL", (-1.4, 1.5, 1.9), (0.2, 3, 0.2), surface("Metal", "#f2efe6"), collider=False),
             box("ShopPostR", (1.4, 1.5, 1.9), (0.2, 3, 0.2), surface("Metal", "#f2efe6"), collider=False),
             box("ShopRoof", (0, 3.05, 1.6), (3.4, 0.2, 1.4), surface("Fabric", "#d22b2b"), collider=False),
             {"name": "ShopSign", "position": [0, 2.3, 1.55], "scale": [0.9, 0.9, 0.9],
              "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad", "materials": [
                  {"color": "#ffffff", "texture": "UI/Hunt/shirt", "transparent": True, "unlit": True}]}}]}]
    zone = trigger("ShopZone", (x, 1.2, z), (3, 2.4, 3), [{"type": "ShopTrigger", "fields": {
        "_path": "Skins/Players/", "_SetupFull": True, "_SetupBody": False, "_SetupLegs": False}}])
    zone["children"] = [dict(k, position=[k["position"][0], k["position"][1] - 1.2, k["position"][2]]) for k in kiosk]
    return zone


# The hunt's level. Less ambient than the menus' stages: the lamps light the
# rooms and the wall faces turned from the sun stay apart from the lit ones.
GAME_AMBIENT = "#8e96a2"
# The player's and the catch camera's sky: far walls fade into it.
PLAYER_SKY = "#9fc2dc"
GAME_SUN = 0.45


def lobby_characters():
    """The guide just past the difficulty pad, facing the arriving player; the
    trader by the lobby's west side; the cube keeper beside the way to the
    monster room; idlers chatting by the sign and near the chest."""
    return [placed("Guide", "Characters/Guide", (0, 0, 2.5), 180),
            placed("TraderJames", "Characters/TraderJames", (-9, 0, 7), 90),
            placed("Noobasik", "Characters/Noobasik", (9, 0, 3.2), 180),
            placed("Idler0", "Characters/Idler0", (-1.6, 0, 9.6), 150),
            placed("Idler1", "Characters/Idler1", (1.4, 0, 9.4), 215),
            placed("Idler2", "Characters/Idler0", (8.5, 0, 9), 200)]


def game_scene():
    # A talker by the entrance's north door who warns of the monster and names the exit.
    talker = placed("Nolli", "Characters/NolliSay", (2.4, 0, 3.6), 225)
    gen_hunt_level.write_game_scene(settings, sun(GAME_SUN), ads(True, True, True), talker, GAME_AMBIENT,
                                    PLAYER_SKY)


def lobby_items():
    """The belt, a row of trading stands ahead of the spawn, a flower stand, a
    money target to shoot, a practice block, and on the way to the stands an
    axe and just the coins that buy the pistol and a box of rounds."""
    objs = [{"name": "Poyas", "prefab": "Poyas/CanvasPoyas"}]
    for i, (stand, x) in enumerate((("stand_glock", 0), ("stand_ammo", -3), ("stand_sandwich", -6))):
        objs.append(placed(f"Stand{i}", f"Objects/{stand}", (x, 0.95, 8)))
    objs.append(placed("FlowerStand", "Objects/flower_purpleA", (9, 0.95, -6)))
    objs.append(placed("MoneyTarget", "Objects/money_target", (6, 0, 10)))
    # An axe on the way and a wooden block beside the stands to practise on.
    objs.append(placed("Axe", "Objects/axe", (0, 0, 6)))
    objs.append(placed("PracticeBlock", "Objects/woods_block", (3, 1, 8)))
    for i, (x, z) in enumerate(((0, -2), (0, 1), (0, 4))):
        objs.append(placed(f"Coin{i}", "Objects/coin", (x, 0, z)))
    return objs


def result_scene(name, prefab, sky):
    objs = menu_backdrop() + [state_object(), ads(True, False), {"name": name, "prefab": prefab}]
    write(f"scenes/{name}.scene.json", {"settings": menu_settings(sky), "objects": objs})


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
    pause_sprite()
    replay_sprite()
    pause_canvas()
    rate_canvas()
    policy_scene()
    main_scene()
    lobby_scene()
    game_scene()
    result_scene("Win", "UI/Hunt/CanvasWin", "#a9c4d8")
    result_scene("GameOver", "UI/Hunt/CanvasGameOver", "#5a4a5a")
