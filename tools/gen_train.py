#!/usr/bin/env python3
"""Writes the train mode: the scene "GameBrumbo" (a long valley along +z that
the player rides through on a train to beyond z 1200), the train monster's
template, its loot containers, its sounds and music, and the health bar.

Run from anywhere: python3 tools/gen_train.py
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scenekit import *  # noqa: E402,F401,F403  (the shared pieces of every scene)
from gen_player import RATE, RES, write_wav  # noqa: E402
from gen_models import SLOTS, Skeleton, build, character_clips  # noqa: E402  (skinned box models)

START_Z = -120        # the monster wakes behind the train
END_Z = 1280          # the ground runs past the finish at 1200
FINISH_Z = 1200
SEG = 80              # one stretch of the valley
SKY = "#b7c9d6"
ROCK = "#8f8a80"
CRATE = "#9a6a36"
TRAIN_RED = "#b8322a"
WAGON_BLUE = "#2f6fb5"
WAGON_GREEN = "#3d8a4a"


# ---------------------------------------------------------------- sounds

def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def music(seed):
    """Four bars of a low, driving loop: a bass line and a pulse, each tune
    its own key and tempo."""
    rnd = random.Random(seed)
    root = (55.0, 61.7, 49.0)[seed % 3]
    beat = (0.42, 0.38, 0.46)[seed % 3]
    steps = [rnd.choice((1, 1.5, 2, 1.189, 1.335)) for _ in range(8)]
    out = []
    for bar in range(4):
        f = root * steps[bar]
        for b in range(4):
            n = int(RATE * beat)
            for i in range(n):
                t = i / RATE
                env = math.exp(-t * 5)
                s = 0.5 * tone(f, t) * env + 0.18 * tone(f * 4, t) * math.exp(-t * 22) * (b % 2)
                out.append(max(-1.0, min(1.0, s)))
    return out


def roar(seed, length, pitch, rough):
    rnd = random.Random(seed)
    n = int(RATE * length)
    out, lp = [], 0.0
    for i in range(n):
        t = i / RATE
        lp += 0.15 * (rnd.uniform(-1, 1) - lp)
        f = pitch * (1 - 0.4 * t / length)
        s = (0.55 * tone(f, t) + rough * lp * 3) * min(1.0, t / 0.03) * math.exp(-t * 2.5 / length)
        out.append(max(-1.0, min(1.0, s)))
    return out


def sounds():
    for i in range(3):
        path = "Brumbo/Sounds/bgMusic%d" % i
        write_wav(os.path.join(RES, path + ".wav"), music(i))
        # Music follows the player: no distance fading, looped for the match.
        write_json(os.path.join(RES, path + ".prefab.json"), {"name": "bgMusic", "components": [
            {"type": "AudioSource", "fields": {"clip": path, "volume": 0.45, "loop": True, "spatialBlend": 0}}]})
    for path, gen, volume in (("Brumbo/Sounds/soundDamage", lambda: roar(11, 0.7, 90, 0.5), 1.0),
                              ("Brumbo/Sounds/BrumboDamageBig", lambda: roar(12, 1.2, 60, 0.8), 1.0),
                              ("Brumbo/Sounds/hit", lambda: roar(13, 0.18, 180, 0.9), 0.9)):
        write_wav(os.path.join(RES, path + ".wav"), gen())
        # The monster is big and loud: heard across the valley.
        write_json(os.path.join(RES, path + ".prefab.json"), {"name": os.path.basename(path), "components": [
            {"type": "AudioSource", "fields": {"clip": path, "volume": volume, "spatialBlend": 1,
                                               "minDistance": 4, "maxDistance": 80}},
            {"type": "sound3D", "fields": {"_TimerLeft": 2}}]})


# ---------------------------------------------------------------- the monster

def beast_skeleton():
    """Four legs at the corners of a long body and the head in front: the
    person skeleton's joints moved apart, so its walk becomes a gait."""
    s = Skeleton(hip_y=1.6, leg_x=1.0, shoulder_x=1.0, shoulder_y=1.6, neck_y=2.3)
    where = {"Hips": (0, 1.6, 0), "Spine": (0, 1.65, 0), "Neck": (0, 2.3, 3.2), "Head": (0, 2.4, 3.4),
             "ArmL": (1.0, 1.6, 2.2), "ArmR": (-1.0, 1.6, 2.2), "LegL": (1.0, 1.6, -2.2), "LegR": (-1.0, 1.6, -2.2)}
    s.joints = [(n, parent, where[n]) for n, parent, _ in s.joints]
    return s


def monster():
    """A rusty locomotive with a face, a row of teeth and four thick legs: a
    train turned beast, red and black, nothing like the blue hunter."""
    boxes = [("body", "Spine", (0, 2.4, 0), (2.6, 1.8, 6.4)),
             ("body", "Spine", (0, 3.6, -2.0), (2.4, 1.2, 2.0)),    # cab
             ("legs", "Spine", (0, 3.9, 1.6), (0.7, 1.3, 0.7)),     # chimney
             ("legs", "Spine", (0, 1.4, 0), (2.0, 0.3, 5.6)),       # undercarriage
             ("head", "Head", (0, 2.5, 3.5), (2.2, 1.8, 0.5)),
             ("face", "Head", (0.55, 2.95, 3.78), (0.5, 0.45, 0.06)),
             ("face", "Head", (-0.55, 2.95, 3.78), (0.5, 0.45, 0.06)),
             ("mouth", "Head", (0, 2.15, 3.78), (1.5, 0.35, 0.06))]
    for i, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        boxes.append(("head", "Head", (x, 1.75, 3.7), (0.22, 0.4, 0.22)))
    for joint, (x, z) in (("LegL", (1.0, -2.2)), ("LegR", (-1.0, -2.2)), ("ArmL", (1.0, 2.2)), ("ArmR", (-1.0, 2.2))):
        boxes.append(("legs", joint, (x, 0.8, z), (0.55, 1.6, 0.55)))
    colors = [[0.12, 0.12, 0.14], [0.72, 0.2, 0.16], [0.9, 0.86, 0.78], [1.0, 0.83, 0.1], [0.1, 0.04, 0.04]]
    build("Brumbo", beast_skeleton(), boxes, colors, character_clips(swing=28, arm_swing=28, bob=0.08, walk_period=0.6),
          slots=SLOTS + ["face", "mouth"])
    # The six flags of every character, on the same graph as the others.
    with open(os.path.join(RES, "Models", "Character.anim.json")) as f:
        graph = json.load(f)
    write_json(os.path.join(RES, "Models", "Brumbo.anim.json"), graph, indent=2)
    model = [{"name": "Body", "components": [
        {"type": "SkinnedMeshRenderer", "fields": {"model": "Models/Brumbo"}},
        {"type": "Animator", "fields": {"controller": "Models/Brumbo", "startState": "idle"}}]}]
    write_json(os.path.join(RES, "Brumbo/Brumbo.prefab.json"), {
        "name": "Brumbo", "tag": "BotEnemy",
        "components": [
            {"type": "NavMeshAgent", "fields": {"speed": 8, "acceleration": 30, "angularSpeed": 200,
                                                "radius": 1.2, "height": 4}},
            # Just faster than the train (6): from 30 units behind a wagon it needs
            # 40 to 50 s to reach it, so left alone it takes the three lives in
            # under three minutes, while every time it is driven off buys the
            # ride another half minute or so towards the finish (200 s away).
            {"type": "Brumbo", "fields": {"_Model": {"ref": "model"}, "_ValueSpeed": 6.4, "_valueLifes": 100}}],
        "children": [
            {"id": "model", "name": "Model", "children": model},
            {"id": "hitbox", "name": "Hitbox", "components": [
                {"type": "BoxCollider", "fields": {"size": [2.8, 3.6, 8], "center": [0, 2.2, 0]}},
                {"type": "Damage", "fields": {"_GameObject": {"ref": "root"}, "_FX": "Brumbo/FX/Blood",
                                              "_FXSound": "Brumbo/Sounds/hit"}}]}],
        "id": "root"})
    # Big enough to read on a beast twenty units away.
    blood = [part(f"Drop{i}", (math.cos(i * 2.1) * 0.5, math.sin(i * 1.7) * 0.5, 0), (0.35, 0.35, 0.35),
                  "#b0151a") for i in range(6)]
    write_json(os.path.join(RES, "Brumbo/FX/Blood.prefab.json"), {
        "name": "Blood", "components": [{"type": "DestroyObject", "fields": {"_TimeLeft": 0.6}}],
        "children": blood})


def containers():
    """Loot on the way: shot open they pay coins; the box carries a pack of
    rounds on its lid for a player who steps off the train to fetch it."""
    kinds = {
        "Chest": ([part("Base", (0, 0.35, 0), (1.2, 0.7, 0.8), "#8a5a2b"),
                   part("Lid", (0, 0.8, 0), (1.25, 0.25, 0.85), "#a06a33"),
                   part("Band", (0, 0.55, 0.41), (0.3, 0.5, 0.04), "#ffc83d")], (1.25, 1.0, 0.85)),
        # Loot wears the gold band of the chest, so it does not pass for a cover crate.
        "Box": ([part("Crate", (0, 0.45, 0), (0.9, 0.9, 0.9), "#c27a2c"),
                 part("Slat", (0, 0.45, 0.46), (0.92, 0.18, 0.03), "#ffc83d")], (0.9, 0.9, 0.9)),
        "Barrel": ([part("Drum", (0, 0.55, 0), (0.8, 1.1, 0.8), "#4f6f3a"),
                    part("Hoop", (0, 0.75, 0), (0.84, 0.12, 0.84), "#ffc83d")], (0.8, 1.1, 0.8)),
    }
    for name, (parts, size) in kinds.items():
        write_json(os.path.join(RES, f"Brumbo/Objects/{name}.prefab.json"), {
            "name": name, "id": "root",
            "components": [
                {"type": "BoxCollider", "fields": {"size": list(size), "center": [0, size[1] / 2, 0]}},
                {"type": "ObjectsMoney"},
                {"type": "Damage", "fields": {"_GameObject": {"ref": "root"}, "_FXSound": "Sounds/Standart/punch"}}],
            "children": parts + ([placed("Rounds", "Objects/ammo_pistols", (0, size[1], 0))] if name == "Box" else [])})


def health_bar():
    frame = ui("HealthFrame", [rect((0.5, 1), (0, -60), (520, 34)), image("#1a1d24d0", False)], [
        ui("HealthFill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0, 0.5)),
                          image("#d2332b", False)], oid="fill"),
        label("HealthValue", "100 / 100", 24, stretch(), oid="value"),
    ])
    root = canvas("CanvasBrumboHealth", 4, [{"type": "BrumboHealthBar", "fields": {
        "_Fill": {"ref": "fill"}, "_Value": {"ref": "value"}}}], [
        label("HealthTitle", "\u2620", 30, rect((0.5, 1), (-290, -60), (50, 40)), color="#ffd31a"), frame])
    write("Brumbo/CanvasBrumboHealth.prefab.json", root)


# ---------------------------------------------------------------- the map

def bend(z):
    """How far the valley swings sideways at z: the track runs straight, the
    valley's walls and paths wander around it."""
    return 7 * math.sin(z / 140.0) + 3 * math.sin(z / 53.0)


def valley():
    objs = []
    for i, z0 in enumerate(range(START_Z, END_Z, SEG)):
        z1 = min(z0 + SEG, END_Z)
        off = bend((z0 + z1) / 2)
        x0, x1 = round(-22 + off), round(22 + off)
        objs.append(floor(f"TrainGround{i}", x0, x1, z0, z1, surface("Grass", "#c7d19a", 0.3)))
        # Ridges on both sides close the view; fog hides their ends.
        for side, x in (("W", x0 - 2), ("E", x1 + 2)):
            h = 6 + 3 * ((i * 7 + (side == "E") * 3) % 4)
            # Thick and overlapping the next stretch, so the bends leave no gaps.
            objs.append(box(f"Ridge{side}{i}", (x + (-3 if side == "W" else 3), h / 2 - 0.5, (z0 + z1) / 2),
                            (10, h, z1 - z0 + 12), surface("Concrete", "#a89880", 0.25)))
    objs.append(box("TrackBed", (0, 0.05, (END_Z + START_Z) / 2), (4.2, 0.1, END_Z - START_Z),
                    surface("Concrete", "#8a7f74", 0.5), collider=False))
    for k, x in enumerate((-0.75, 0.75)):
        objs.append(box(f"Rail{k}", (x, 0.15, (END_Z + START_Z) / 2), (0.12, 0.12, END_Z - START_Z),
                        surface("Metal", "#7c828a", 1.0), collider=False))
    return objs + track_side()


def track_side():
    """Sleepers under the rails, telegraph poles beside the track and trees
    at the valley's feet: things passing the train so its speed reads."""
    sleeper = surface("WoodPlanks", "#6e5038", 1.0)
    objs = [part(f"Sleeper{i}", (0, 0.11, z), (2.4, 0.06, 0.3), sleeper)
            for i, z in enumerate(range(START_Z + 1, END_Z, 3))]
    pole, bar = surface("WoodPlanks", "#5e4530", 1.0), surface("WoodPlanks", "#4a3624", 1.0)
    for i, z in enumerate(range(START_Z + 10, END_Z, 40)):
        objs += [part(f"Pole{i}", (4.2, 3.0, z), (0.22, 6.0, 0.22), pole),
                 part(f"PoleBar{i}", (4.2, 5.6, z), (1.6, 0.12, 0.12), bar)]
    rnd = random.Random(77)
    canopy = (surface("Grass", "#5f8a3a", 0.3), surface("Grass", "#4d7a34", 0.3))
    for i, z in enumerate(range(START_Z + 20, END_Z - 20, 28)):
        side = 1 if i % 2 else -1
        x = bend(z) + side * rnd.uniform(17, 19.5)
        h = rnd.uniform(3.0, 4.5)
        objs.append(box(f"Tree{i}", (round(x, 2), h / 2, z), (0.5, h, 0.5), surface("WoodPlanks", "#6a4a30", 1.0),
                        walkable=False, children=[
                            part(f"Tree{i}Crown", (0, h / 2 + 0.9, 0), (2.6, 2.0, 2.6), canopy[i % 2]),
                            part(f"Tree{i}Top", (0, h / 2 + 2.3, 0), (1.6, 1.2, 1.6), canopy[(i + 1) % 2])]))
    return objs


def beside_track(x, clearance):
    """x moved out to `clearance` from the track's middle, on its own side:
    nothing stands in the train's way."""
    if abs(x) >= clearance:
        return x
    return clearance if x >= 0 else -clearance


def cover_and_ramps():
    """Every 60 units: rocks and crates to hide behind, and on every other
    stretch a ramp up onto a low shelf beside the track."""
    rnd = random.Random(1200)
    objs = []
    for i, z in enumerate(range(30, FINISH_Z, 60)):
        off = bend(z)
        side = 1 if i % 2 == 0 else -1
        x = beside_track(off + side * rnd.uniform(7, 13), 6)
        objs.append(box(f"Rock{i}", (x, 1.0, z), (rnd.uniform(2, 4), 2.0, rnd.uniform(2, 3.5)),
                        surface("Concrete", ROCK, 0.5)))
        objs.append(box(f"Crate{i}", (beside_track(x - side * 3, 4), 0.6, z + 4), (1.2, 1.2, 1.2),
                        surface("WoodPlanks", "#b07a45", 1.0)))
        if i % 2 == 1:
            sx = beside_track(off - side * 15, 8)
            ramp = box(f"Ramp{i}", (sx, 0.9, z - 6), (4, 0.4, 8), surface("WoodPlanks", "#a48f6c", 1.0))
            ramp["rotation"] = [-12, 0, 0]
            objs.append(ramp)
            objs.append(box(f"Shelf{i}", (sx, 0.85, z + 5), (6, 1.7, 14), surface("Concrete", "#a8987c", 0.5)))
    return objs


def finish():
    """Two posts under a chequered banner, then a roofed station platform
    with lamps and benches."""
    objs = [box("FinishPostW", (-5, 3, FINISH_Z), (0.6, 6, 0.6), surface("Metal", "#f2efe6"), collider=False),
            box("FinishPostE", (5, 3, FINISH_Z), (0.6, 6, 0.6), surface("Metal", "#f2efe6"), collider=False),
            box("FinishBanner", (0, 6.2, FINISH_Z), (10.6, 1.2, 0.3), surface("Fabric", "#2fbf4f"), collider=False),
            box("StationPlatform", (6, 0.5, FINISH_Z + 20), (5, 1, 40), surface("Concrete", "#c4bfb4", 0.5))]
    for c in range(12):
        for r in range(2):
            color = "#f4f4f0" if (c + r) % 2 else "#1c1d20"
            for k, zf in enumerate((-0.16, 0.16)):
                objs.append(part(f"FinishCheck{c}{r}{k}", (-4.4 + c * 0.8, 6.5 - r * 0.6, FINISH_Z + zf),
                                 (0.8, 0.6, 0.02), color))
    roof, post = surface("Metal", "#8a3a2e", 1.0), surface("Metal", "#3b4048")
    z0 = FINISH_Z + 8
    for i in range(5):
        objs.append(part(f"StationPost{i}", (7.9, 2.5, z0 + i * 6), (0.2, 3.0, 0.2), post))
        objs += lamp(f"StationLamp{i}", (6.5, 3.95, z0 + i * 6), "#ffd9a8", 3.0, 7.0)
    objs.append(part("StationRoof", (6.5, 4.1, z0 + 12), (4.2, 0.2, 26), roof))
    for i in range(2):
        objs.append(table(f"StationBench{i}", (7.4, 1.0, z0 + 3 + i * 12), 90, (1.8, 0.45, 0.5), collider=False))
    return objs


def train(riders=()):
    """The player's train: the locomotive in front, three wagons the monster
    goes for, and last the open car the player starts on (with weapons and
    rounds to pick up). Everything rides on one carrier. The beast closes in
    from behind, so on its way to a wagon it passes the player's car and can
    be driven off; waiting beside the track ahead it can be shot at over the
    low wagons."""
    children = [
        box("Locomotive", (0, 0.9, 51.5), (2.8, 1.4, 7), TRAIN_RED, walkable=False, children=[
            part("Chimney", (0, 0.9, 2), (0.6, 0.4, 0.6), "#22252a"),
            part("Lamp", (0, 0.3, 3.55), (0.6, 0.4, 0.08), "#ffe28a")]),
        box("PlayerCar", (0, 0.7, 0), (3.0, 0.4, 14), "#5c6670", walkable=False),
        box("PlayerCarRailW", (-1.45, 1.25, 0), (0.1, 0.7, 14), "#c9ccd1", walkable=False),
        box("PlayerCarRailE", (1.45, 1.25, 0), (0.1, 0.7, 14), "#c9ccd1", walkable=False),
        # Walking on the moving car always drifts forward: the front rail keeps the
        # player on it, and everything to pick up lies ahead of the start.
        box("PlayerCarRailN", (0, 1.25, 6.95), (3.0, 0.7, 0.1), "#c9ccd1", walkable=False),
        placed("Glock", "Objects/glock_17", (-0.6, 0.9, 3)),
        placed("Famas", "Objects/famas", (0.6, 0.9, 2)),
        placed("AmmoPistols", "Objects/ammo_pistols", (-0.6, 0.9, 5.5)),
        placed("AmmoAssaults", "Objects/ammo_assaults", (0.6, 0.9, 4.5)),
        # The beast has 100 health and the rifle does 3: one pack is not enough to win.
        placed("AmmoAssaults2", "Objects/ammo_assaults", (0.6, 0.9, 5.8)),
    ]
    for k, (z, color) in enumerate(((14.5, WAGON_BLUE), (27.5, WAGON_GREEN), (40.5, WAGON_BLUE))):
        w = box(f"Wagon{k}", (0, 1.0, z), (2.8, 1.4, 11), color, walkable=False,
                children=[part("Roof", (0, 0.8, 0), (3.0, 0.2, 11.2), "#d9d4c8")])
        w["tag"] = "Bot"
        children.append(w)
    return {"name": "Train", "id": "train", "position": [0, 0, 0], "components": [{"type": "Poezd"}],
            "children": children + list(riders)}


def points():
    objs = []
    for i, z in enumerate(range(START_Z, END_Z, 40)):
        off = bend(z)
        for k, side in enumerate((-1, 1)):
            objs.append({"name": f"Patrol{i}{'WE'[k]}", "position": [round(off + side * 10, 2), 0, z],
                         "components": [{"type": "ClassPoints0"}]})
    return objs


def spawn_places():
    """Where the referee drops loot: places that ride with the train, ahead of the
    car on the right, so every container turns up where the player can shoot it
    (one dropped far along the route would be forgotten at once)."""
    objs, refs = [], []
    for i, z in enumerate((20, 30, 40, 50)):
        oid = f"loot{i}"
        objs.append({"name": f"LootPlace{i}", "id": oid, "position": [5.5 + (i % 2), 0, z]})
        refs.append({"ref": oid})
    return objs, refs


def scene():
    places, refs = spawn_places()
    objs = [sun(0.65), {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads(True, True, True),
            {"name": "Spawn", "position": [0, 1.2, 0]},
            {"name": "SpawnPlayer", "components": [{"type": "SpawnPlayer", "fields": {
                "_ParentSpawnGameObject": {"ref": "train"}}}]},
            {"name": "LoadGameBrumbo", "position": [0, 2, 0], "components": [
                {"type": "LoadGameBrumbo", "fields": {"_SpawnCoins": refs}}]},
            {"name": "Poyas", "prefab": "Poyas/CanvasPoyas"},
            {"name": "BrumboHealth", "prefab": "Brumbo/CanvasBrumboHealth"},
            # Starts well behind the train: it comes hunting once it is awake.
            {"name": "Brumbo", "prefab": "Brumbo/Brumbo", "position": [8, 0, -100]}]
    objs.append(train(places))
    objs += valley() + cover_and_ramps() + finish() + points()
    objs.append(trigger("DeadZoneBelow", (0, -14, (END_Z + START_Z) / 2), (200, 4, END_Z - START_Z + 200), [{"type": "DeadZone"}]))
    st = settings((35, 150), SKY, "#b2b8c0", agent_radius=1.2)
    st["nav"]["cellSize"] = 0.5
    st["sky"] = {"top": "#5a8fcf", "horizon": "#d0dbe4", "bottom": "#7d8a6a"}
    objs = merge_static(objs, "GameBrumbo", cell=6.0, max_cells=16, chunk=64)
    write("scenes/GameBrumbo.scene.json", {"settings": st, "objects": objs})


if __name__ == "__main__":
    sounds()
    monster()
    containers()
    health_bar()
    scene()
