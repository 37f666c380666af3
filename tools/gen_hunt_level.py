"""The hunt's level "Game": a small building to explore with the blue monster
about. gen_hunt_scenes.py calls write_game_scene().

The plan (x east, z north; the player starts in the entrance hall, south):

    entrance --N door--> south corridor --> hall --> north corridor --> exit room --lock--> exit
        \\--W door--> link (a gap only the player fits) --> west corridor --> key room --> hall
                                   \\--> storeroom (dead end)
    hall --E door--> kitchen --> east corridor --> exit room (east side)
                                      \\--> office (dead end)

Two loops (entrance, west corridor, key room, hall; hall, kitchen, east
corridor, exit room), two dead ends, the key in the key room off the direct
way. Hiding nooks are strips behind tall shelves, narrower than the
monster's walkable margin: it cannot path in after the player, so it gives
up the chase (as written), and the shelf keeps it from seeing in.
"""
from gen_models import MONSTER_HEAD, MONSTER_TOP
from scenekit import box, floor, merge_static, part, placed, trigger, write, write_json, write_png

T = 0.5   # wall thickness
H = 3.0   # storey height
DOOR_H = 2.8  # the door leaves and the lintels' underside
SURF = "Materials/Surfaces/"
MAT = "Materials/Hunt/"
CEILING_GLOW = "#7a766e"
CEILING_AO = 0.25  # the share of the baked occlusion a ceiling keeps: more reads as stains


def write_materials():
    """Tinted versions of the generated surfaces, one look per kind of place."""
    looks = {
        "WallCream": ("Plaster", "#efe3c8"), "WallBlue": ("Plaster", "#b9cde0"), "WallGreen": ("Plaster", "#c4d8b0"),
        "WallBrick": ("Brick", "#ffffff"), "WallRose": ("Plaster", "#e8c2b4"),
        "FloorTiles": ("FloorTiles", "#ffffff"), "FloorWood": ("WoodPlanks", "#d8b890"),
        "FloorConcrete": ("Concrete", "#c8c8c8"), "FloorGreen": ("FloorTiles", "#b8d8b0"),
        "Ceiling": ("Plaster", "#fbfaf6"), "Wood": ("WoodPlanks", "#ffffff"), "WoodDark": ("WoodPlanks", "#9a7050"),
        "Metal": ("Metal", "#ffffff"), "Fabric": ("Fabric", "#ffffff"), "FabricRed": ("Fabric", "#d87060"),
        "Concrete": ("Concrete", "#e0dcd4"), "Crate": ("WoodPlanks", "#e0b070"),
    }
    # The ceiling faces away from the sun and gets the dimmest ambient: a
    # faint glow of its own keeps it the pale plaster it is, not grey.
    extra = {"Ceiling": {"emission": CEILING_GLOW}}
    for name, (surface, tint) in looks.items():
        base = "Textures/Surfaces/" + surface
        write_json(f"{MAT}{name}.mat.json", {
            "color": tint, "texture": base + "Albedo", "normalMap": base + "Normal",
            "roughnessMap": base + "Roughness", "roughness": 0.9, "filter": "linear",
            "worldUv": 0.5 if surface != "Concrete" else 0.3, **extra.get(name, {})}, indent=1)
    # A warm white that stays under full white, so the diffuser reads as lit glass, not a hole.
    write_json(f"{MAT}Lamp.mat.json", {"color": "#f2e8cc", "unlit": True, "emission": "#40382a"}, indent=1)
    write_json(f"{MAT}ExitSign.mat.json", {"color": "#ffffff", "texture": "Textures/Hunt/ExitSign",
                                          "emission": "#40ff80", "unlit": True}, indent=1)
    exit_sign_texture()


# 5x7 letters of the sign, rows top to bottom.
LETTERS = {"E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
           "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
           "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
           "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"]}


def exit_sign_texture():
    # "EXIT" in white on green, a pixel a cell, with a one-cell margin.
    word, w, h = "EXIT", 4 * 6 + 1, 9
    def pixel(x, y):
        i, cx, cy = (x - 1) // 6, (x - 1) % 6, y - 1
        on = 0 <= i < 4 and cx < 5 and 0 <= cy < 7 and LETTERS[word[i]][cy][cx] == "1"
        return (240, 255, 240, 255) if on else (12, 120, 48, 255)
    write_png("Textures/Hunt/ExitSign.png", w, h, pixel)


# ---------------------------------------------------------------- building pieces

def wall_x(name, z, x0, x1, mat, gaps=()):
    """A wall along x at z from x0 to x1 (outer extents), with gaps [(centre, width)]."""
    return _wall(name, "x", z, x0, x1, mat, gaps)


def wall_z(name, x, z0, z1, mat, gaps=()):
    return _wall(name, "z", x, z0, z1, mat, gaps)


def _wall(name, axis, fixed, a, b, mat, gaps):
    out, start = [], a
    cuts = sorted((c - w / 2, c + w / 2) for c, w in gaps) + [(b, b)]
    for i, (c0, c1) in enumerate(cuts):
        if c0 - start > 0.05:
            mid, length = (start + c0) / 2, c0 - start
            pos, size = ((mid, H / 2, fixed), (length, H, T)) if axis == "x" else ((fixed, H / 2, mid), (T, H, length))
            out.append(box(f"{name}{i}", pos, size, mat))
        # A dark wooden frame round each doorway so doors read from afar:
        # posts 5 cm into the opening (no face shares the wall end's plane)
        # up to the doors' height, and the head over them, both standing
        # proud of the wall on either side.
        if c1 > c0 and c1 < b:
            for k, (p0, p1) in enumerate(((c0 - 0.15, c0 + 0.05), (c1 - 0.05, c1 + 0.15))):
                mid = (p0 + p1) / 2
                pos, size = (((mid, DOOR_H / 2, fixed), (0.2, DOOR_H, T + 0.12)) if axis == "x"
                             else ((fixed, DOOR_H / 2, mid), (T + 0.12, DOOR_H, 0.2)))
                out.append(box(f"{name}Post{i}{k}", pos, size, MAT + "WoodDark", collider=False))
            mid, length, y = (c0 + c1) / 2, c1 - c0 + 0.3, (DOOR_H + H) / 2
            pos, size = (((mid, y, fixed), (length, H - DOOR_H, T + 0.12)) if axis == "x"
                         else ((fixed, y, mid), (T + 0.12, H - DOOR_H, length)))
            out.append(box(f"{name}Lintel{i}", pos, size, MAT + "WoodDark", walkable=False))
        start = c1
    return out


def area(name, x0, x1, z0, z1, floor_mat, lamps=(), lamp_color="#ffe2b0"):
    """Floor, ceiling and lamps of a rectangle (its walls are laid separately,
    so two places never share a wall face)."""
    objs = [floor(f"{name}Floor", x0, x1, z0, z1, floor_mat),
            box(f"{name}Ceiling", ((x0 + x1) / 2, H + 0.1, (z0 + z1) / 2), (x1 - x0, 0.2, z1 - z0), MAT + "Ceiling",
                walkable=False)]
    for i, (x, z) in enumerate(lamps):
        objs.append(lamp(f"{name}Lamp{i}", x, z, lamp_color))
    return objs


def lamp(name, x, z, color="#ffe2b0", intensity=3.5, reach=11):
    """A ceiling panel light: a steel housing, the glowing diffuser set in it
    and a cross of louvres under it, so it reads as a fitting; its point
    light below."""
    o = box(name, (x, H - 0.03, z), (1.0, 0.06, 1.0), MAT + "Metal", collider=False, children=[
        part(name + "Diffuser", (0, -0.04, 0), (0.84, 0.03, 0.84), MAT + "Lamp"),
        part(name + "LouvreX", (0, -0.06, 0), (0.84, 0.02, 0.03), "#c9cdd2"),
        part(name + "LouvreZ", (0, -0.06, 0), (0.03, 0.02, 0.84), "#c9cdd2")])
    o["children"].append({"name": name + " Light", "position": [0, -0.42, 0], "components": [
        {"type": "Light", "fields": {"type": "point", "color": color, "intensity": intensity, "range": reach}}]})
    return o


def room(name, x0, x1, z0, z1, wall_mat, floor_mat, gaps=None, sides="NSEW", lamps=()):
    """A room whose N and S walls own the corners; gaps by side: {"N": [(c, w)]}."""
    gaps = gaps or {}
    objs = area(name, x0, x1, z0, z1, floor_mat, lamps)
    h = T / 2
    # Where a neighbour owns the east or west wall, stop at its face.
    xa = x0 - h if "W" in sides else x0 + h
    xb = x1 + h if "E" in sides else x1 - h
    if "N" in sides:
        objs += wall_x(f"{name}WallN", z1, xa, xb, wall_mat, gaps.get("N", ()))
    if "S" in sides:
        objs += wall_x(f"{name}WallS", z0, xa, xb, wall_mat, gaps.get("S", ()))
    if "E" in sides:
        objs += wall_z(f"{name}WallE", x1, z0 + h, z1 - h, wall_mat, gaps.get("E", ()))
    if "W" in sides:
        objs += wall_z(f"{name}WallW", x0, z0 + h, z1 - h, wall_mat, gaps.get("W", ()))
    return objs


# ---------------------------------------------------------------- furniture

def shelf(name, pos, size, mat=MAT + "Metal"):
    """A tall shelf unit: a solid body (it hides what is behind it) with boards."""
    x, z = pos
    sx, sz = size
    kids = []
    for k, y in enumerate((0.55, 1.15, 1.75)):
        kids.append(box(f"{name}Goods{k}", (0, y - 1.2 + 0.2, 0), (sx * 0.8, 0.3, sz * 1.05), MAT + "Crate",
                        collider=False))
    return box(name, (x, 1.2, z), (sx, 2.4, sz), mat, children=kids)


def table(name, x, z, sx=1.8, sz=1.0):
    # One solid block under the top: the monster's paths keep clear of it and it reads as furniture.
    return box(name, (x, 0.4, z), (sx, 0.8, sz), MAT + "WoodDark",
               children=[box(f"{name}Top", (0, 0.42, 0), (sx + 0.1, 0.06, sz + 0.1), MAT + "Wood", collider=False)])


def crates(name, x, z, n=2):
    """A stack of crates: cover a crouching player would wish for."""
    objs = [box(f"{name}0", (x, 0.6, z), (1.2, 1.2, 1.2), MAT + "Crate")]
    if n > 1:
        objs.append(box(f"{name}1", (x + 0.1, 1.75, z - 0.05), (1.0, 1.1, 1.0), MAT + "Crate"))
    return objs


# ---------------------------------------------------------------- the plan

def shell():
    """Every place's floor, ceiling, walls and lamps."""
    o = []
    # The entrance hall, where the player starts: doors north and west.
    # The spawn is in its south-west corner, out of the line of both doorways.
    o += room("Entrance", -10, 4, -6, 6, MAT + "WallCream", MAT + "FloorTiles",
              {"N": [(0, 4)], "W": [(0, 4)]}, lamps=[(-5.5, -1), (0.5, 1)])
    # The link west to the west corridor.
    o += area("Link", -18, -10, -2, 2, MAT + "FloorConcrete", lamps=[(-14, 0)])
    o += wall_x("LinkWallN", 2, -17.75, -10.25, MAT + "WallBrick")
    o += wall_x("LinkWallS", -2, -17.75, -10.25, MAT + "WallBrick")
    # The west corridor, north to the key room; the storeroom opens off it.
    o += area("WestCorridor", -22, -18, -4, 24, MAT + "FloorConcrete", lamps=[(-20, 2), (-20, 16)])
    o += wall_x("WestCorridorWallS", -4, -22.25, -17.75, MAT + "WallBrick")
    o += wall_z("WestCorridorWallW", -22, -3.75, 23.75, MAT + "WallBrick", [(12, 4)])
    o += wall_z("WestCorridorWallE", -18, -3.75, 23.75, MAT + "WallBrick", [(0, 4)])
    o += room("Storeroom", -32, -22, 6, 18, MAT + "WallGreen", MAT + "FloorConcrete", sides="NSW",
              lamps=[(-27, 12)])
    # The key room, west of the hall.
    o += room("KeyRoom", -30, -14, 24, 36, MAT + "WallBlue", MAT + "FloorWood", {"S": [(-20, 4)]}, sides="NSW",
              lamps=[(-25, 30), (-18, 30)])
    # The hall in the middle: doors on all four sides.
    o += room("Hall", -14, 14, 18, 42, MAT + "WallCream", MAT + "FloorWood",
              {"N": [(0, 4)], "S": [(0, 4)], "W": [(30, 4)], "E": [(33, 4)]},
              lamps=[(-7, 24), (7, 24), (-7, 36), (7, 36), (0, 30)])
    o += area("SouthCorridor", -2, 2, 6, 18, MAT + "FloorConcrete", lamps=[(0, 12)])
    o += wall_z("SouthCorridorWallW", -2, 6.25, 17.75, MAT + "WallBrick")
    o += wall_z("SouthCorridorWallE", 2, 6.25, 17.75, MAT + "WallBrick")
    # The kitchen east of the hall, and the corridor from it to the exit room.
    o += room("Kitchen", 14, 26, 24, 36, MAT + "WallRose", MAT + "FloorTiles", {"N": [(20, 4)]}, sides="NSE",
              lamps=[(20, 30)])
    o += area("EastCorridor", 18, 22, 36, 56, MAT + "FloorConcrete", lamps=[(20, 40), (20, 52)])
    o += wall_z("EastCorridorWallW", 18, 36.25, 56.25, MAT + "WallBrick")
    o += wall_z("EastCorridorWallE", 22, 36.25, 59.75, MAT + "WallBrick", [(46, 4)])
    o += area("EastPassage", 8, 22, 56, 60, MAT + "FloorConcrete", lamps=[(13, 58)])
    o += wall_x("EastPassageWallN", 60, 8.25, 22.25, MAT + "WallBrick")
    o += wall_x("EastPassageWallS", 56, 8.25, 17.75, MAT + "WallBrick")
    o += room("Office", 22, 30, 42, 50, MAT + "WallGreen", MAT + "FloorWood", sides="NSE", lamps=[(26, 46)])
    # The north corridor and the exit room with its locked way out.
    o += area("NorthCorridor", -2, 2, 42, 52, MAT + "FloorConcrete", lamps=[(0, 47)])
    o += wall_z("NorthCorridorWallW", -2, 42.25, 51.75, MAT + "WallBrick")
    o += wall_z("NorthCorridorWallE", 2, 42.25, 51.75, MAT + "WallBrick")
    o += room("ExitRoom", -8, 8, 52, 64, MAT + "WallCream", MAT + "FloorGreen",
              {"S": [(0, 4)], "N": [(0, 4)], "E": [(58, 4)]}, lamps=[(-4, 57), (4, 57)])
    o += area("Vestibule", -2, 2, 64, 67, MAT + "FloorGreen")
    o += wall_z("VestibuleWallW", -2, 64.25, 66.75, MAT + "WallCream")
    o += wall_z("VestibuleWallE", 2, 64.25, 66.75, MAT + "WallCream")
    o += wall_x("VestibuleWallN", 67, -2.25, 2.25, MAT + "WallCream")
    return o


def exit_way():
    """The exit: a green door at the end of the vestibule behind the lock, the
    lit EXIT sign over the locked doorway (one sign: a second one behind it
    showed through the bars under the first); walking into the vestibule wins."""
    return [
        box("ExitDoor", (0, 1.4, 66.7), (3, 2.8, 0.1), "#2fbf4f", collider=False),
        box("ExitSign", (0, 2.45, 63.7), (1.5, 0.55, 0.06), MAT + "ExitSign", collider=False,
            children=[{"name": "ExitGlow", "position": [0, -0.3, -0.6], "components": [
                {"type": "Light", "fields": {"type": "point", "color": "#40ff80", "intensity": 2.5, "range": 5}}]}]),
        placed("ExitLock", "Objects/lock_yellow", (0, 0, 64)),
        trigger("ExitRoom", (0, 1.2, 65.8), (3.5, 2.4, 1.6), [{"type": "EnterRoom", "fields": {"_SceneName": "Win"}}]),
    ]


def furniture():
    o = []
    # Entrance: a bench, coat racks, a rug.
    o.append(box("EntranceBench", (-9.3, 0.25, 4), (0.8, 0.5, 2.8), MAT + "Wood"))
    o.append(box("EntranceRug", (-5, 0.01, -2), (4, 0.02, 3), MAT + "FabricRed", collider=False))
    o.append(shelf("EntranceCabinet", (2.6, -5.2), (1.6, 0.6)))
    # Hall: shelf rows and pillars, the room's cover.
    for i, (x, z) in enumerate(((-7, 25), (7, 25), (-7, 35), (7, 35))):
        o.append(box(f"Pillar{i}", (x, 1.5, z), (1.6, 3, 1.6), MAT + "Concrete"))
    # Tall shelf rows line the ways across: west to the key room, north to
    # the exit, east towards the kitchen (whose door is off that line). Who walks them is hidden from most of
    # the hall, and so is the monster.
    for side, x in (("W", -8.5), ("E", 8.5)):
        o.append(shelf(f"HallAisle{side}N", (x, 32.6), (7, 0.6)))
        o.append(shelf(f"HallAisle{side}S", (x, 27.4), (7, 0.6)))
    o.append(shelf("HallAisleNW", (-2.6, 38.5), (0.6, 5)))
    o.append(shelf("HallAisleNE", (2.6, 38.5), (0.6, 5)))
    o.append(table("HallTable", -11, 39.5, 2.4, 1.2))
    # Key room: desks and a wardrobe; a nook behind a shelf by the north wall.
    o.append(table("KeyRoomDesk0", -24, 26.2, 2.2, 1.0))
    o.append(table("KeyRoomDesk1", -17, 26.2, 2.2, 1.0))
    o.append(box("KeyRoomWardrobe", (-29.2, 1.1, 25.6), (1.0, 2.2, 2.2), MAT + "WoodDark"))
    o.append(shelf("KeyRoomNookShelf", (-22, 34.05), (8, 0.6)))
    # Storeroom: a shelf along the west wall hides a strip behind it.
    o.append(shelf("StoreroomNookShelf", (-30, 12), (0.6, 8)))
    o.append(shelf("StoreroomShelf", (-25, 9), (3, 0.6)))
    # Kitchen: counters, a fridge, a table.
    o.append(box("KitchenCounter", (25.2, 0.5, 28), (1.0, 1.0, 5), MAT + "Wood"))
    o.append(box("KitchenFridge", (25.1, 1.1, 34.6), (1.2, 2.2, 1.0), MAT + "Metal"))
    o.append(table("KitchenTable", 19, 29, 2.0, 1.2))
    # Office: a desk and filing cabinets; a nook behind a shelf in the corner.
    o.append(table("OfficeDesk", 26, 45, 2.0, 1.0))
    o.append(shelf("OfficeNookShelf", (28.05, 47.8), (0.6, 3.4)))
    o.append(box("OfficeCabinet", (23.0, 0.7, 49.2), (1.2, 1.4, 0.6), MAT + "Metal"))
    # The link is half blocked by crates: a gap a player slips through but
    # too narrow for the monster's paths, so the entrance is no through way
    # for it and the player has a loop of their own.
    o.append(box("LinkCratesS", (-14, 0.9, -1.15), (1.2, 1.8, 1.2), MAT + "Crate"))
    o.append(box("LinkCratesN", (-14, 0.9, 1.15), (1.2, 1.8, 1.2), MAT + "Crate"))
    # Exit room: crates against the walls.
    o += crates("ExitRoomCrate", -6.6, 62.4)
    o += crates("ExitRoomCrateB", 6.6, 53.6, 1)
    return o


def cover_groups():
    """Cover that Hard takes away, and what Hard puts in the hiding nooks' way."""
    easy = crates("CoverHallA", -4, 22) + crates("CoverHallB", 4.5, 39.5) + crates("CoverKeyRoom", -26.5, 33.2, 1)
    easy += crates("CoverWestCorridor", -21.1, -3.0, 1)  # in its dead end: the corridor must stay passable
    hard = [box("NookBlockStoreroom", (-31.1, 1.2, 7.2), (1.2, 2.4, 1.4), MAT + "Crate"),
            box("NookBlockStoreroomN", (-31.1, 1.2, 16.8), (1.2, 2.4, 1.4), MAT + "Crate"),
            box("NookBlockOffice", (29.1, 1.2, 45.7), (1.2, 2.4, 0.8), MAT + "Crate")]
    return ({"name": "CoverEasy", "id": "cover", "children": easy},
            {"name": "HardBlocks", "id": "blocks", "active": False, "children": hard})


def monster_template():
    """The hunting monster: its collider and path agent as tall as its model's
    head; the catch camera stands where the caught player's eyes were, a step
    in front of it, looking up into its face."""
    h = round(MONSTER_HEAD, 2)
    assert MONSTER_TOP < DOOR_H - 0.15, "the monster's horns must clear the doorways"
    write("Bots/Enemy/BlueMonster.prefab.json", {
        "name": "BlueMonster", "tag": "BotEnemy", "layer": "Ignore Raycast",
        "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": h, "center": [0, h / 2, 0],
                                                   "isTrigger": True}},
            {"type": "NavMeshAgent", "fields": {"speed": 3.2, "acceleration": 10, "angularSpeed": 240,
                                                "radius": 0.5, "height": h}},
            {"type": "BlueMonster", "fields": {"_Model": {"ref": "model"}, "_ValueSpeed": 3.2, "_valueLifes": 100,
                                               "_TimePointWait": 2, "_distanceSee": 40, "_EnemySeePlayerSetup": 4,
                                               "_DeadCameraPos": {"ref": "deadcam"}}}],
        "children": [
            {"id": "model", "name": "Model", "layer": "Ignore Raycast", "components": [
                {"type": "SkinnedMeshRenderer", "fields": {"model": "Models/BlueMonster"}},
                {"type": "Animator", "fields": {"controller": "Models/BlueMonster", "startState": "idle"}}]},
            {"id": "deadcam", "name": "DeadCameraPos", "position": CATCH_CAMERA[0], "rotation": CATCH_CAMERA[1]}]})


# Where the catch camera looks from, in the monster's frame (it faces +z).
CATCH_CAMERA = ([0, 1.35, 2.5], [-14, 180, 0])


def monsters():
    # The first waits in the office, the dead end farthest from the spawn, facing
    # its door; the second (Hard) guards the exit room, facing away from the way in.
    first = {"name": "BlueMonster", "id": "monster", "prefab": "Bots/Enemy/BlueMonster", "position": [26, 0, 47.5],
             "rotation": [0, 250, 0]}
    second = {"name": "BlueMonster2", "id": "monster2", "prefab": "Bots/Enemy/BlueMonster",
              "position": [5.5, 0, 61], "rotation": [0, 250, 0], "active": False}
    return first, second


def difficulty(objs):
    """Everything that changes with the difficulty, under one object."""
    first, second = monsters()
    cover, blocks = cover_groups()
    ref = lambda i: {"ref": i}  # noqa: E731
    return {"name": "Difficulty", "components": [{"type": "GameModeObjects", "fields": {
        "_Ghost": [ref("monster"), ref("cover")], "_Normal": [ref("monster"), ref("cover")],
        "_Hard": [ref("monster"), ref("monster2"), ref("blocks")]}}],
        "children": [first, second, cover, blocks]}


PATROL = [(-9, 22), (9, 22), (-8, 38.5), (9, 38), (0, 30), (-26, 29), (-17, 32), (-20, 3), (-20, 17),
          (-27, 12), (21, 27), (20, 44), (25.5, 47.5), (14, 58), (-4, 58), (4, 61), (0, 12), (0, 47)]


def items():
    """The belt, the key far in the key room, doors, coins and food about the building."""
    objs = [{"name": "Poyas", "prefab": "Poyas/CanvasPoyas"},
            placed("KeyYellow", "Objects/key_yellow", (-28.6, 0, 30)),
            placed("DoorSpawn", "Objects/door", (-2, 0, 6)),
            placed("DoorWest", "Objects/door", (-10, 0, -2), 270),
            placed("DoorStoreroom", "Objects/door", (-22, 0, 14), 90),
            placed("DoorNorth", "Objects/door", (-2, 0, 42)),
            placed("DoorKitchen", "Objects/door", (14, 0, 35), 90),
            placed("DoorOffice", "Objects/door", (22, 0, 44), 270),
            placed("Axe", "Objects/axe", (23, 0, 25.5)),
            placed("Sandwich", "Objects/sandwich01", (23.5, 0, 27)),
            placed("Bread", "Objects/bread", (-28, 0, 16)),
            placed("Box", "Objects/box", (-12, 0.9, 20.5)),
            placed("WoodsBlock", "Objects/woods_block", (12, 1, 20.5))]
    coins = ((0, 10), (0, 14), (-14, 0), (-20, 10), (-31, 10), (-31, 14), (-25, 34.9), (-4, 22.5),
             (11.5, 40), (27, 44), (29.1, 48.5), (20, 50), (15, 58), (-5, 55))
    for i, (x, z) in enumerate(coins):
        objs.append(placed(f"Coin{i}", "Objects/coin", (x, 0, z)))
    return objs


def write_game_scene(settings, sun, ads, talker, ambient, sky):
    write_materials()
    monster_template()
    objs = [sun, {"name": "LoadGame", "components": [{"type": "LoadGame"}]}, ads,
            {"name": "Spawn", "position": [-6.5, 0.05, -3.5]}]
    objs += shell() + furniture() + exit_way() + items()
    objs.append(difficulty(objs))
    # Falling off the level: wide volumes under and around it.
    objs.append(trigger("DeadZoneBelow", (0, -12, 30), (140, 4, 150), [{"type": "DeadZone"}]))
    for i, (x, z, sx, sz) in enumerate(((0, -30, 140, 4), (0, 95, 140, 4), (-60, 30, 4, 150), (60, 30, 4, 150))):
        objs.append(trigger(f"DeadZoneEdge{i}", (x, -2, z), (sx, 8, sz), [{"type": "DeadZone"}]))
    for i, (x, z) in enumerate(PATROL):
        objs.append({"name": f"PatrolPoint{i}", "position": [x, 0, z], "components": [{"type": "ClassPoints0"}]})
    objs.append(talker)
    # The monster's arms reach 0.77 from its middle: paths keep that far from
    # walls and shelves so they never pass through them at corners.
    # Walls, floors, ceilings and furniture become a few meshes with baked occlusion.
    objs = merge_static(objs, "Game", chunk=24, origin=(-60, -30), ao_strength={MAT + "Ceiling": CEILING_AO})
    write("scenes/Game.scene.json", {"settings": settings((18, 60), sky, ambient, agent_radius=0.8, agent_height=round(MONSTER_HEAD, 2)),
                                     "objects": objs})
