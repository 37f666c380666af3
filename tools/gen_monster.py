#!/usr/bin/env python3
"""The monster mode: the level "GameMonster" (rooms, hiding corners, open
ground, run, safe and coin markers, the thieves), the mode's templates under
_ImMonsterZarvoFriends/, the smoke puff, the thief templates, and the few
wandering and collecting bots of the lobby."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401,F403  (the shared pieces of every scene)

FRIENDS = "_ImMonsterZarvoFriends"
THIEF_SPEED = 4.3


# ---------------------------------------------------------------- templates

def counter_panel():
    """Top left under the lives and coins, with the match's other counts and
    clear of the messages in the middle (a leaving one rises through the top
    middle): "Caught:" over "n/total"."""
    root = ui("countOfBots", [rect((0, 1), (135, -136), (230, 100)), image(PANEL, False),
                              {"type": "CountOfBots", "fields": {"_textTitle": {"ref": "title"},
                                                                 "_textCount": {"ref": "count"}}}],
              [label("Title", "", 30, rect((0.5, 1), (0, -28), (220, 44)), oid="title"),
               label("Count", "0/0", 40, rect((0.5, 0), (0, 30), (220, 50)), color=GOLD, oid="count")],
              oid="root")
    write(f"{FRIENDS}/countOfBots.prefab.json", root)


def attack_panel():
    """Bottom right, above the phone's jump button: a red fist button; the
    cooldown shows on it in the fist's place. The R hint is for keyboards."""
    fist = ui("Fist", [rect(size=(84, 84)), image("#ffffff", False, "UI/Monster/fist")], oid="fist")
    key = ui("Key", [rect((1, 0), (-22, 22), (36, 36))] + text_comps("R", 26, "MiddleCenter", SOFT, None, "TranslateUI")
             + [{"type": "KeyHelp"}])
    root = ui("AttackBots", [rect((1, 0), (-150, 350), (150, 150)), image(DANGER),
                             {"type": "Button", "fields": {"onClick": [{"target": {"ref": "root"}, "method": "AttackBots._Click"}]}},
                             {"type": "AttackBots", "fields": {"_Text": {"ref": "cool"}, "_Icon": {"ref": "fist"}}}],
              [fist, key, label("Cooldown", "", 72, stretch(), color=GOLD, oid="cool")], oid="root")
    write(f"{FRIENDS}/AttackBots.prefab.json", root)


def fist_sprite():
    """A clenched fist seen from the front: four knuckles over the fingers,
    the thumb's bulge on the left, the wrist below."""
    pts = [(10, 24), (13, 17), (18, 13), (23, 16), (28, 12), (33, 15), (38, 12), (43, 15), (48, 13), (53, 17),
           (55, 24), (55, 38), (51, 45), (46, 47), (46, 58), (22, 58), (22, 47), (15, 45), (9, 39), (8, 31)]
    polygon_sprite("UI/Monster/fist.png", pts)


def cube_attack():
    """A blue cube thrown ahead of the player, a trigger that catches thieves."""
    write(f"{FRIENDS}/CubeAttack.prefab.json", {
        "name": "CubeAttack", "id": "root",
        "components": [{"type": "BoxCollider", "fields": {"size": [1.6, 1.6, 1.6], "center": [0, 1, 0.8],
                                                         "isTrigger": True}},
                       {"type": "CubeAttack", "fields": {"_Speed": 14, "_LifeTime": 0.6}}],
        "children": [{"name": "Mesh", "position": [0, 1, 0.8], "scale": [0.6, 0.6, 0.6],
                      "components": [{"type": "MeshRenderer", "fields": {
                          "mesh": "box", "materials": [{"color": "#3f7fff", "emission": "#1d3f99"}]}}]}]})


def mouth():
    """The monster's grin on the head of skin 2: dark lips, white teeth."""
    parts = [("Lips", (0, 0, 0), (0.36, 0.12, 0.04), "#3a0612"),
             ("TeethTop", (0, 0.03, 0.01), (0.3, 0.035, 0.03), "#f4f1e6"),
             ("TeethBottom", (0, -0.03, 0.01), (0.3, 0.035, 0.03), "#f4f1e6")]
    write(f"{FRIENDS}/Rot.prefab.json", {
        "name": "Rot", "components": [],
        "children": [{"name": n, "position": list(p), "scale": list(s),
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": c}]}}]}
                     for n, p, s, c in parts]})


def smoke():
    """A grey puff of a few blocks that removes itself after a second."""
    puffs = [((0, 0, 0), 0.9), ((0.45, 0.2, 0.1), 0.6), ((-0.4, 0.25, -0.15), 0.65), ((0.1, 0.55, 0.3), 0.5),
             ((-0.1, -0.3, -0.35), 0.55)]
    write("Engine/FX/Smoke.prefab.json", {
        "name": "Smoke", "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 1.2}}],
        "children": [{"name": f"Puff{i}", "position": list(p), "scale": [s, s, s],
                      "components": [{"type": "MeshRenderer", "fields": {
                          "mesh": "sphere", "materials": [{"color": "#d7dbe0", "unlit": True}]}}]}
                     for i, (p, s) in enumerate(puffs)]})


def hide_prop():
    """What a hiding thief turns into: a crate like the level's own."""
    write(f"{FRIENDS}/HideProp.prefab.json", {
        "name": "HideProp", "components": [],
        "children": [{"name": "Crate", "position": [0, 0.55, 0], "scale": [1.1, 1.1, 1.1],
                      "components": [{"type": "MeshRenderer", "fields": {"mesh": "box",
                                                                          "materials": [{"color": "#8a5a2b"}]}}]}]})


def thief(name, behaviour, fields=None, extra=(), tag="Bot", mode=True):
    """A small bot (not the player's skins, not the blue monster): the mode's
    thieves masked and with a sack of cubes, the townsfolk plain; `behaviour`
    is its Bots subclass."""
    look = "Models/Thief" if mode else "Models/Character"
    f = {"_Model": {"ref": "model"}, "_ValueSpeed": THIEF_SPEED, "_valueLifes": 1}
    f.update(fields or {})
    comps = [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.5, "center": [0, 0.75, 0]}},
             {"type": "NavMeshAgent", "fields": {"speed": THIEF_SPEED, "acceleration": 12, "angularSpeed": 360,
                                                 "radius": 0.4, "height": 1.5}},
             {"type": behaviour, "fields": f}] + list(extra)
    if mode:
        comps.append({"type": "ImMonsterBotsC"})
    o = {"name": name, "components": comps,
         "children": [{"id": "model", "name": "Model", "scale": [0.8, 0.8, 0.8], "components": [
             {"type": "SkinnedMeshRenderer", "fields": {"model": look}},
             {"type": "Animator", "fields": {"controller": look, "startState": "idle"}}]}]}
    if tag:
        o["tag"] = tag
    return o


def thief_templates():
    write("Bots/Thieves/Runner.prefab.json", thief("Runner", "BotAwayFromEnemy"))
    write("Bots/Thieves/Hider.prefab.json",
          thief("Hider", "BotAnyWalk", extra=[{"type": "BotHide", "fields": {"_ObjectToHide": f"{FRIENDS}/HideProp"}}]))
    write("Bots/Thieves/Collector.prefab.json",
          thief("Collector", "BotWalkPointCollect", {"_searchObjectName": "coin"},
                extra=[{"type": "BotHide", "fields": {"_ObjectToHide": f"{FRIENDS}/HideProp"}}]))
    # The lobby's townsfolk: no part in a match.
    write("Bots/Town/Walker.prefab.json", thief("Walker", "BotAnyWalk", tag=None, mode=False))
    write("Bots/Town/Collector.prefab.json",
          thief("Collector", "BotWalkPointCollect", {"_searchObjectName": "flower_purpleA"}, tag=None, mode=False))


# ---------------------------------------------------------------- the level

HALF = 32  # the level is 64 x 64


def rooms():
    """Four corner rooms with a doorway each (the safe places) and crates on
    the open ground between them to hide behind. The rooms are roofed and
    lamp-lit, with a glowing house sign over each door."""
    objs = []
    for i, (cx, cz, door) in enumerate(((-22, -22, "N"), (22, -22, "N"), (-22, 22, "S"), (22, 22, "S"))):
        x0, x1, z0, z1 = cx - 7, cx + 7, cz - 7, cz + 7
        objs.append(floor(f"Room{i}Floor", x0, x1, z0, z1, surface("WoodPlanks", "#c8a274", 0.6), lift=0.02))
        objs += walls(x0, x1, z0, z1, surface("Plaster", "#b68ad2"), gaps=[(door, cx, 4)], prefix=f"Room{i}Wall",
                      post=surface("Metal", "#5a3a78"))
        objs += ceiling(f"Room{i}Roof", x0 - 0.25, x1 + 0.25, z0 - 0.25, z1 + 0.25, 3.0, surface("Plaster", "#d8d0e4"))
        objs += lamp(f"Room{i}Lamp", (cx, 3.0, cz), "#ffd9a8", 4.0, 10.0, hang=0.4)
        back = z0 + 0.55 if door == "N" else z1 - 0.55
        objs.append(shelf(f"Room{i}Shelf", (cx + 3.5, 0, back), 0 if door == "S" else 180))
        objs.append(crate(f"Room{i}Crate", (cx - 5.6, 0, back + (0.3 if door == "N" else -0.3)), 1.0, 15 * i + 5))
        door_z = z1 if door == "N" else z0
        face = 0.3 if door == "N" else -0.3
        objs.append(sign(f"Room{i}Sign", (cx, 3.55, door_z + face), (1.6, 0.9, 0.1), "#9c4dcc", "\u2302",
                         "#fff2c0", yaw=180 if door == "N" else 0, char=0.7, light="#d7a6ff"))
    crates = [(-8, -6), (8, -6), (-8, 6), (8, 6), (0, 14), (0, -14), (-16, 0), (16, 0), (-3, 0), (3, 2)]
    for i, (x, z) in enumerate(crates):
        objs.append(box(f"Crate{i}", (x, 0.55, z), (1.1, 1.1, 1.1), surface("WoodPlanks", "#b07a45", 1.0)))
    return objs


def yard():
    """Paths from the middle to the room doors, a coping on the outer wall,
    crate stacks and lamp posts against it, where no point lies."""
    paving = surface("Concrete", "#b8b2a6", 0.5)
    objs = [part("PathNS", (0, 0.01, 0), (3, 0.02, 2 * HALF - 1), paving),
            part("PathEW", (0, 0.01, 0), (2 * HALF - 1, 0.02, 3), paving)]
    for i, (x, z) in enumerate(((-22, -11), (22, -11), (-22, 11), (22, 11))):
        objs.append(part(f"PathRoom{i}", (x, 0.012, z), (3, 0.02, 8), paving))
    coping = surface("Concrete", "#9a948a", 0.5)
    for name, pos, size in (("N", (0, 4.1, HALF), (2 * HALF + 0.9, 0.2, 0.9)), ("S", (0, 4.1, -HALF), (2 * HALF + 0.9, 0.2, 0.9)),
                            ("W", (-HALF, 4.1, 0), (0.9, 0.2, 2 * HALF + 0.9)), ("E", (HALF, 4.1, 0), (0.9, 0.2, 2 * HALF + 0.9))):
        objs.append(part("OuterCoping" + name, pos, size, coping))
    for i, (x, z, yaw) in enumerate(((-30.7, -6, 10), (30.7, 6, -10), (6, 30.7, 20), (-6, -30.7, 0))):
        objs.append(crate(f"WallCrate{i}", (x, 0, z), 1.2, yaw))
        objs.append(crate(f"WallCrateTop{i}", (x, 1.2, z), 0.8, yaw + 25, collider=False))
    for i, (x, z) in enumerate(((-31.2, 20), (31.2, -20), (-20, 31.2), (20, -31.2))):
        objs.append(part(f"LampPost{i}", (x, 1.8, z), (0.16, 3.6, 0.16), STEEL))
        objs += lamp(f"PostLamp{i}", (x, 3.8, z), "#ffe0b0", 2.5, 8.0)
    return objs


def markers():
    objs = []
    # Run points: the open ground's far edges and the middle.
    run = [(-28, 0), (28, 0), (0, 28), (0, -28), (-12, -28), (12, 28), (-28, 12), (28, -12), (0, 0)]
    for i, (x, z) in enumerate(run):
        objs.append({"name": f"RunPoint{i}", "position": [x, 0, z], "components": [{"type": "ClassPoints0"}]})
    # Safe points: inside the corner rooms.
    for i, (x, z) in enumerate(((-24, -24), (24, -24), (-24, 24), (24, 24))):
        objs.append({"name": f"SafePoint{i}", "position": [x, 0, z], "components": [{"type": "ClassPoints1"}]})
    # Coin markers: a loose grid over the open ground, 32 of them.
    coins = [(x, z) for x in (-12, -4, 4, 12) for z in (-26, -18, -10, -2, 6, 14, 22, 28)]
    for i, (x, z) in enumerate(coins):
        objs.append({"name": f"CoinPoint{i}", "position": [x, 0, z], "components": [{"type": "ClassPoints2"}]})
    return objs


def thieves():
    runners = [(-6, 10), (6, 10), (-20, 4), (20, -4)]
    hiders = [(-10, -10), (10, 12), (18, 6)]
    collectors = [(-4, 20), (4, -20), (14, -14)]
    objs = [placed(f"Runner{i}", "Bots/Thieves/Runner", (x, 0, z), yaw=45 * i) for i, (x, z) in enumerate(runners)]
    objs += [placed(f"Hider{i}", "Bots/Thieves/Hider", (x, 0, z)) for i, (x, z) in enumerate(hiders)]
    objs += [placed(f"Collector{i}", "Bots/Thieves/Collector", (x, 0, z)) for i, (x, z) in enumerate(collectors)]
    # The collectors carry their finds to the middle.
    objs.append({"name": "FinalPoint", "position": [0, 0, 0]})
    return objs


def monster_scene():
    objs = [sun(0.7), {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads(True, True, True),
            {"name": "Spawn", "position": [0, 0.05, -24]},
            {"name": "ImMonster", "components": [{"type": "LoadZarvoImMonster"}, {"type": "LoadGameImMonsterZarvo"}]},
            # The player is the pursuer the hiding thieves look out for.
            {"name": "PlayerScent", "tag": "BotEnemy", "components": [{"type": "MonsterScent"}]}]
    objs.append(floor("Ground", -HALF, HALF, -HALF, HALF, surface("Grass", "#c4d2a8", 0.35)))
    objs += walls(-HALF, HALF, -HALF, HALF, surface("Brick", "#c08870"), prefix="OuterWall", h=4)
    objs += rooms() + yard() + markers() + thieves()
    st = settings((30, 90), sky="#b4c4d4", ambient="#b4b8c0")
    st["sky"] = {"top": "#5b8fcc", "horizon": "#c9d6e2", "bottom": "#7a8270"}
    write("scenes/GameMonster.scene.json", {"settings": st,
                                             "objects": merge_static(objs, "GameMonster", chunk=33, origin=(-33, -33))})


def lobby_bots():
    """A few townsfolk for the lobby: two strollers and a flower picker that
    carries to the sign. Called from the lobby's own generator."""
    return [placed("TownWalker0", "Bots/Town/Walker", (8, 0, -8)),
            placed("TownWalker1", "Bots/Town/Walker", (-8, 0, -2)),
            placed("TownCollector", "Bots/Town/Collector", (4, 0, 9)),
            {"name": "FinalPoint", "position": [0, 0, 10]}]


def main():
    counter_panel()
    attack_panel()
    fist_sprite()
    cube_attack()
    mouth()
    smoke()
    hide_prop()
    thief_templates()
    monster_scene()


if __name__ == "__main__":
    main()
