#!/usr/bin/env python3
"""Writes the items' content: a template under Objects/ for every kind (a
blocky model, its icon, the item fields and the weapon records), the door,
lock and trading stand, the belt and backpack window, the shooting panel,
the floating numbers and the bullet miss effect.

Run from anywhere: python3 tools/gen_items.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401,F403

ICON = 64

# ---------------------------------------------------------------- icons

def icon_png(key, shapes):
    """shapes: (kind, x0, y0, x1, y1, colour) in icon pixels, drawn in order;
    kind "r" a rectangle, "o" an ellipse. A dark outline keeps them readable
    on any slot colour."""
    def inside(s, x, y):
        kind, x0, y0, x1, y1 = s[:5]
        if kind == "r":
            return x0 <= x <= x1 and y0 <= y <= y1
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        for s in reversed(shapes):
            if inside(s, px, py):
                return hex_rgba(s[5])
        for s in shapes:
            for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                if inside(s, px + dx, py + dy):
                    return (20, 20, 24, 255)
        return (0, 0, 0, 0)
    write_png(f"UI/Items/{key}.png", ICON, ICON, pixel)


# ---------------------------------------------------------------- models

def item_template(key, kind, parts, icon, count=1, use=False, trigger=True, size=(1.2, 1.2, 1.2),
                  extra=None, comps=(), center=(0, 0.6, 0), ids=None):
    icon_png(key, icon)
    fields = {"_Ico": f"UI/Items/{key}", "_Name": key, "_Count": count, "triggerOn": trigger,
              "backPackUse": use}
    fields.update(extra or {})
    doc = {"name": key, "id": "root", "components": [
        {"type": "BoxCollider", "fields": {"size": list(size), "center": list(center), "isTrigger": trigger}},
        {"type": kind, "fields": fields}] + list(comps),
        "children": parts}
    write(f"Objects/{key}.prefab.json", doc)


WOOD, STEEL, DARK, GRIP = "#a0672f", "#9aa3ad", "#30343a", "#5b3f2c"


def pickups():
    # Food and finds: bright, on a little white plinth so they stand out on floors.
    item_template("bread", "bread", [part("Loaf", (0, 0.2, 0), (0.6, 0.3, 0.35), "#d9a35a")],
                  [("o", 8, 20, 56, 48, "#d9a35a"), ("r", 16, 26, 20, 40, "#b07a36"), ("r", 30, 26, 34, 40, "#b07a36")],
                  use=True)
    item_template("cube", "cube", [part("Cube", (0, 0.25, 0), (0.5, 0.5, 0.5), "#3fb0e0")],
                  [("r", 14, 14, 50, 50, "#3fb0e0"), ("r", 14, 14, 50, 22, "#8fd8f5")], use=True)
    item_template("mushroom", "mushroom", [part("Stem", (0, 0.15, 0), (0.15, 0.3, 0.15), "#f2efe6"),
                                           part("Cap", (0, 0.35, 0), (0.5, 0.18, 0.5), "#d9402c")],
                  [("r", 26, 30, 38, 56, "#f2efe6"), ("o", 8, 8, 56, 38, "#d9402c"), ("o", 20, 14, 28, 22, "#ffffff")],
                  use=True)
    item_template("sandwich01", "sandwich01", [part("Bread", (0, 0.1, 0), (0.5, 0.08, 0.5), "#e0b070"),
                                               part("Filling", (0, 0.17, 0), (0.52, 0.06, 0.52), "#6cbf3f"),
                                               part("Top", (0, 0.24, 0), (0.5, 0.08, 0.5), "#e0b070")],
                  [("r", 8, 34, 56, 44, "#e0b070"), ("r", 6, 28, 58, 34, "#6cbf3f"), ("r", 8, 18, 56, 28, "#e0b070")],
                  use=True)
    item_template("drinkSmall", "drinkSmall", [part("Can", (0, 0.25, 0), (0.25, 0.5, 0.25), "#e04fa0"),
                                               part("Lid", (0, 0.52, 0), (0.2, 0.04, 0.2), STEEL)],
                  [("r", 20, 10, 44, 56, "#e04fa0"), ("r", 22, 6, 42, 10, "#c9d3e0"), ("r", 20, 26, 44, 34, "#ffffff")],
                  use=True)
    for t, col in (("pistols", "#d9b43f"), ("shotguns", "#d9402c"), ("smgs", "#3fb0e0"), ("assaults", "#6cbf3f")):
        item_template(f"ammo_{t}", f"ammo_{t}", [part("Box", (0, 0.15, 0), (0.45, 0.3, 0.3), "#4a5a3a"),
                                                part("Band", (0, 0.15, 0), (0.47, 0.1, 0.32), col)],
                      [("r", 8, 20, 56, 52, "#4a5a3a"), ("r", 8, 30, 56, 40, col),
                       ("r", 14, 8, 20, 20, "#d9b43f"), ("r", 28, 8, 34, 20, "#d9b43f"), ("r", 42, 8, 48, 20, "#d9b43f")],
                      count=30, use=True)
    item_template("coin", "coin", [part("Coin", (0, 0.4, 0), (0.5, 0.5, 0.08), GOLD)],
                  [("o", 8, 8, 56, 56, GOLD), ("o", 18, 18, 46, 46, "#e0a820")], count=5)


def tools():
    item_template("axe", "axe", [part("Handle", (0, 0.2, 0), (0.06, 0.45, 0.06), WOOD),
                                 part("Blade", (0.09, 0.36, 0), (0.18, 0.16, 0.04), STEEL)],
                  [("r", 28, 14, 34, 58, "#a0672f"), ("r", 34, 8, 54, 28, "#9aa3ad")], use=True)
    item_template("hammer", "hammer", [part("Handle", (0, 0.2, 0), (0.06, 0.45, 0.06), WOOD),
                                       part("Head", (0, 0.42, 0), (0.26, 0.11, 0.11), DARK)],
                  [("r", 28, 20, 34, 58, "#a0672f"), ("r", 12, 8, 52, 22, "#30343a")], use=True)
    for key, col in (("key_black", "#30343a"), ("key_blue", "#2f6fb5"), ("key_green", "#2f9e44"),
                     ("key_orange", "#e07b39"), ("key_yellow", "#ffd54a")):
        item_template(key, key, [part("Bow", (0, 0.3, 0), (0.16, 0.16, 0.04), col),
                                 part("Shaft", (0, 0.15, 0), (0.05, 0.26, 0.04), col),
                                 part("Bit", (0.05, 0.05, 0), (0.08, 0.05, 0.04), col)],
                      [("o", 8, 8, 32, 32, col), ("o", 15, 15, 25, 25, "#00000000"), ("r", 28, 17, 58, 23, col),
                       ("r", 46, 23, 50, 32, col), ("r", 53, 23, 57, 30, col)], use=True)


# Each gun its own feel: magazine, interval between shots, reload, damage.
GUNS = {
    "glock_17": ("pistols", 12, 0.25, 1.2, 2, 0.5, "#30343a"),
    "deagle": ("pistols", 7, 0.5, 1.6, 5, 0.55, "#9aa3ad"),
    "sawed_gun": ("shotguns", 2, 0.8, 2.2, 8, 0.7, "#5b3f2c"),
    "mp5": ("smgs", 30, 0.08, 2.0, 1, 0.75, "#30343a"),
    "famas": ("assaults", 25, 0.12, 2.4, 3, 0.9, "#4a5a3a"),
}


def guns():
    for key, (ammo, mag, interval, reload, dmg, length, col) in GUNS.items():
        # Low and short: the same model lies on the floor and sits in the hand
        # below the line of sight.
        parts = [part("Barrel", (0, 0.1, length / 2 - 0.1), (0.08, 0.09, length * 0.8), col),
                 part("Grip", (0, 0.02, -0.02), (0.065, 0.16, 0.08), GRIP)]
        item_template(key, key, parts,
                      [("r", 6, 18, 6 + int(50 * length / 0.9), 30, col), ("r", 12, 30, 22, 52, "#5b3f2c")],
                      use=True, comps=[{"type": "Weapons", "fields": {
                          "_magazinCount": mag, "_speedShoot": interval, "_timeReload": reload,
                          "_typeAmmo": ammo, "_Damage": dmg}}])


def blocks():
    # Stages are the outer layers: chipped away at 70 and 30 life points. A
    # block's origin is its top, where its damage numbers start to rise.
    def staged(key, field, colors):
        ids = ["stage0", "stage1"]
        parts = [part("Core", (0, -0.5, 0), (0.7, 0.7, 0.7), colors[2])]
        parts += [dict(part(f"Stage{i}", (0, -0.5, 0), (0.85 + 0.07 * (1 - i), 0.85 + 0.07 * (1 - i),
                                                          0.85 + 0.07 * (1 - i)), colors[i]), id=ids[i])
                  for i in range(2)]
        item_template(key, key, parts, [("r", 8, 8, 56, 56, colors[0]), ("r", 8, 22, 56, 26, colors[1]),
                                        ("r", 8, 40, 56, 44, colors[1])],
                      count=0, trigger=False, size=(1, 1, 1), center=(0, -0.5, 0),
                      extra={field: [{"ref": i} for i in ids]})
    staged("woods_block", "woods", ("#b07a36", "#8a5a2b", "#6a4420"))
    staged("bricks_block", "bricks", ("#b3372f", "#8c2a24", "#6a201b"))
    item_template("box", "box", [part("Crate", (0, -0.45, 0), (0.9, 0.9, 0.9), "#c08a4a"),
                                 part("Slat", (0, -0.45, -0.46), (0.9, 0.15, 0.04), "#8a5a2b")],
                  [("r", 8, 8, 56, 56, "#c08a4a"), ("r", 8, 28, 56, 36, "#8a5a2b")],
                  count=0, trigger=False, size=(0.9, 0.9, 0.9), center=(0, -0.45, 0))


def door_leaf():
    """A wide plank door: a dark frame of stiles and rails, two lighter plank
    panels on each face, and a lever handle on a back plate on both sides of
    the free edge (the hinge is the origin, the leaf runs along +x)."""
    frame, planks = carried_surface("WoodPlanks", "#7a5232"), carried_surface("WoodPlanks", "#d0a070")
    parts = [part("Leaf", (2, 1.4, 0), (3.9, 2.8, 0.12), frame)]
    for side, sign in (("Front", -1), ("Back", 1)):
        for i, x in enumerate((1.05, 2.95)):
            parts.append(part(f"Panel{side}{i}", (x, 1.4, sign * 0.065), (1.6, 2.45, 0.03), planks))
        parts += [part(f"Plate{side}", (3.6, 1.1, sign * 0.09), (0.09, 0.32, 0.02), "#2e3136"),
                  part(f"Neck{side}", (3.6, 1.16, sign * 0.125), (0.05, 0.05, 0.05), "#c9a444"),
                  part(f"Lever{side}", (3.5, 1.16, sign * 0.17), (0.26, 0.045, 0.04), "#d8b450")]
    return parts


def padlock(col):
    """A padlock hanging on the middle bar: a heavy body in the key's colour
    with a keyhole, and a steel shackle over it, on the side the player
    comes from (-z)."""
    steel, hole = "#c3cad2", "#1b1d21"
    return [part("PadlockBody", (0, 1.22, -0.17), (0.5, 0.42, 0.16), col),
            part("PadlockRim", (0, 1.22, -0.17), (0.54, 0.06, 0.18), "#b88a1e"),
            part("PadlockKeyhole", (0, 1.15, -0.255), (0.08, 0.08, 0.01), hole),
            part("PadlockKeySlot", (0, 1.08, -0.255), (0.035, 0.1, 0.01), hole),
            part("ShackleL", (-0.15, 1.56, -0.17), (0.08, 0.3, 0.08), steel),
            part("ShackleR", (0.15, 1.56, -0.17), (0.08, 0.3, 0.08), steel),
            part("ShackleTop", (0, 1.72, -0.17), (0.38, 0.08, 0.08), steel),
            part("Hasp", (0, 1.62, -0.09), (0.14, 0.05, 0.14), "#5c6670")]


def door_and_lock():
    # The door turns about its hinge (the object's origin); a wide trigger
    # lets a bot walking through open it.
    icon_png("door", [("r", 16, 6, 48, 58, "#8a5a2b"), ("o", 38, 30, 44, 36, GOLD)])
    write("Objects/door.prefab.json", {"name": "door", "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 2.8, 0.2], "center": [2, 1.4, 0]}},
        {"type": "BoxCollider", "fields": {"size": [4, 2.8, 3], "center": [2, 1.4, 0], "isTrigger": True}},
        {"type": "door", "fields": {"_Ico": "UI/Items/door", "_Name": "door", "Angle": 95}}],
        "children": door_leaf()})
    for key, col in (("lock_yellow", "#ffd54a"), ("lock_blue", "#2f6fb5")):
        icon_png(key, [("r", 10, 26, 54, 58, col), ("o", 18, 6, 46, 40, "#9aa3ad"), ("o", 26, 14, 38, 32, "#00000000")])
        bars = [part(f"Bar{i}", (-1.6 + 0.8 * i, 1.4, 0), (0.12, 2.8, 0.12), "#5c6670") for i in range(5)]
        bars += [part("Rail", (0, 2.6, 0), (4, 0.15, 0.15), "#5c6670")] + padlock(col)
        write(f"Objects/{key}.prefab.json", {"name": key, "components": [
            {"type": "BoxCollider", "fields": {"size": [4, 2.8, 0.3], "center": [0, 1.4, 0]}},
            {"type": "LockByKey", "fields": {"_Ico": f"UI/Items/{key}", "_Name": key,
                                             "_name": "key_" + key.split("_")[1]}}], "children": bars})


def stands():
    # A stand's origin is its counter top: the item on show sits there and
    # its price floats a unit above it.
    for key, item, price, count, one in (("stand_glock", "glock_17", 10, 1, True),
                                         ("stand_ammo", "ammo_pistols", 5, 12, False),
                                         ("stand_sandwich", "sandwich01", 3, 1, False)):
        write(f"Objects/{key}.prefab.json", {"name": key, "components": [
            {"type": "BoxCollider", "fields": {"size": [1.2, 1.9, 1.2], "center": [0, 0, 0]}},
            {"type": "TradeObjects", "fields": {"_Name": key, "_Count": count, "_Price": price,
                                                "_nameObject": item, "_oneCopy": one}}],
            "children": [part("Counter", (0, -0.5, 0), (1.2, 0.9, 1.2), "#3f88c5"),
                         part("Top", (0, -0.03, 0), (1.3, 0.06, 1.3), "#f2efe6")]})
    icon_png("flower_purpleA", [("r", 29, 30, 35, 58, "#2f9e44"), ("o", 16, 8, 48, 38, "#9c4dcc"),
                                ("o", 26, 18, 38, 30, GOLD)])
    write("Objects/flower_purpleA.prefab.json", {"name": "flower_purpleA", "components": [
        {"type": "BoxCollider", "fields": {"size": [1.2, 1.9, 1.2], "center": [0, 0, 0]}},
        {"type": "flower_purpleA", "fields": {"_Ico": "UI/Items/flower_purpleA", "_Name": "flower_purpleA",
                                              "_Count": 1, "_Price": 10, "_nameObject": "mushroom"}}],
        "children": [part("Pot", (0, -0.45, 0), (0.9, 0.9, 0.9), "#b3372f"),
                     part("Soil", (0, -0.02, 0), (0.8, 0.04, 0.8), "#5b3f2c")]})
    # A money target: a gold-ringed board that pays when shot down.
    write("Objects/money_target.prefab.json", {"name": "money_target", "id": "root", "components": [
        {"type": "BoxCollider", "fields": {"size": [0.9, 0.9, 0.15], "center": [0, 1.4, 0]}},
        {"type": "ObjectsMoney"},
        {"type": "Damage", "fields": {"_GameObject": {"ref": "root"}, "_FXSound": "Sounds/Standart/punch"}}],
        "children": [part("Board", (0, 1.4, 0), (0.9, 0.9, 0.1), GOLD),
                     part("Eye", (0, 1.4, -0.06), (0.35, 0.35, 0.04), "#b3372f"),
                     part("Post", (0, 0.5, 0), (0.1, 1.0, 0.1), "#5c6670")]})


# ---------------------------------------------------------------- interface

def belt_and_window():
    entry = ui("ItemPoyas", [rect(size=(84, 84)), image(SLOT, False), {"type": "ItemPoyas", "fields": {
        "_Image": {"ref": "ico"}, "_Text": {"ref": "count"}}}], [
        ui("Ico", [rect(size=(64, 64)), image(WHITE, False)], oid="ico"),
        label("Count", "1", 22, rect((1, 0), (-8, 14), (60, 28), pivot=(1, 0.5)), align="MiddleRight", oid="count")],
        oid="root")
    write("Poyas/ItemPoyas.prefab.json", entry)
    bentry = ui("ItemBackPack", [rect(size=(110, 110)), image(SLOT),
                                 {"type": "Button", "fields": {"onClick": [{"target": {"ref": "root"},
                                                                            "method": "ItemBackPack._Click"}]}},
                                 {"type": "ItemBackPack", "fields": {"_Ico": {"ref": "ico"},
                                                                     "_Count": {"ref": "count"}}}], [
        ui("Ico", [rect(size=(84, 84)), image(WHITE, False)], oid="ico"),
        label("Count", "1", 24, rect((1, 0), (-8, 16), (80, 30), pivot=(1, 0.5)), align="MiddleRight",
              oid="count")], oid="root")
    write("Poyas/ItemBackPack.prefab.json", bentry)
    window = canvas("BackPack", 25, [{"type": "BackPack", "fields": {
        "_Content": {"ref": "content"}, "_ImageSelect": {"ref": "select"}, "_ButtonSelect": {"ref": "use"}}}], [
        ui("Shade", [stretch(), image("#00000080")]),
        ui("Panel", [rect(size=(1000, 560)), image("#141a24")], [
            # No table holds "backpack": the bag picture titles the window.
            ui("Title", [rect((0.5, 1), (0, -45), (64, 64)), image(WHITE, False, "UI/Items/bag")]),
            ui("Content", [rect((0, 0), (30, 30), (-390, -110), anchor_max=(1, 1), pivot=(0, 0)),
                           {"type": "GridLayoutGroup", "fields": {"cellSize": [110, 110], "spacing": [14, 14]}}],
               oid="content"),
            ui("Select", [rect((1, 0.5), (-180, 60), (220, 220)), image(WHITE, False)], oid="select"),
            button("UseButton", rect((1, 0.5), (-180, -130), (260, 90)), PLAY, "root", "BackPack._SelectUse",
                   "Apply", 34, tid=7, oid="use"),
            button("CloseButton", rect((1, 1), (-45, -45), (72, 72)), DANGER, "root", "BackPack._Close",
                   "\u2715", 36),
        ])])
    write("Poyas/BackPack.prefab.json", window)
    # The belt along the bottom, the bag button at its left end.
    belt = canvas("CanvasPoyas", -1, [], [
        # Its left end fixed: the band grows to the right with the entries (Poyas fits it);
        # the bag clears the phone's move stick.
        ui("Poyas", [rect((0.5, 0), (-280, 140), (720, 96), pivot=(0, 0.5)), image("#141a2499", False),
                     {"type": "Poyas", "fields": {"_Content": {"ref": "content"}}}], [
            button("BagButton", rect((0, 0.5), (-56, 0), (96, 96)), PRIMARY, "poyas", "Poyas._ShowBackPack",
                   children=[icon("BagIcon", "UI/Items/bag", 64)]),
            ui("Content", [stretch(6), {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8,
                                                                                     "childAlignment": "MiddleLeft"}}],
               oid="content")], oid="poyas")])
    icon_png("bag", [("r", 12, 20, 52, 58, "#b07a36"), ("r", 22, 8, 42, 20, "#8a5a2b"), ("r", 12, 30, 52, 36, "#8a5a2b")])
    write("Poyas/CanvasPoyas.prefab.json", belt)


def shoot_panel():
    panel = ui("PanelShoot", [stretch(), {"type": "CanvasShoot", "fields": {"_countMagazin": {"ref": "mag"}}}], [
        ui("Magazine", [rect((1, 0), (-150, 250), (220, 70)), image(PANEL, False)], [
            label("Count", "0/0", 36, stretch(), color=GOLD, oid="mag")]),
        button("FireButton", rect((1, 0), (-150, 150), (150, 110)), DANGER, "root", "CanvasShoot._Shoot",
               children=[icon("FireIcon", "UI/Items/fire", 64)]),
    ], oid="root")
    icon_png("fire", [("o", 8, 8, 56, 56, "#ffffff"), ("o", 18, 18, 46, 46, "#b3372f"), ("r", 30, 4, 34, 60, "#ffffff"),
                      ("r", 4, 30, 60, 34, "#ffffff")])
    write("UI/PanelShoot.prefab.json", panel)


def floating_numbers():
    def label3d(name, comp, color, size, time=None):
        fields = {"_LabelText": {"ref": "label"}}
        if time:
            fields["_TimeLife"] = time
        return {"id": "root", "name": name, "components": [
            {"type": "TextMesh", "id": "label", "fields": {"text": "", "fontSize": 48, "characterSize": size,
                                                            "anchor": "MiddleCenter", "alignment": "center",
                                                            "color": color, "richText": True}},
            {"type": comp, "fields": fields}]}
    write("UI3D/text3Ddamage.prefab.json", label3d("text3Ddamage", "text3Ddamage", "#ff5a4a", 0.35, 1.0))
    write("UI3D/text3Dprice.prefab.json", label3d("text3Dprice", "text3Dprice", GOLD, 0.3))
    write("Engine/FX/Bullets/BulletMissing.prefab.json", {"name": "BulletMissing", "components": [
        {"type": "DestroyObject", "fields": {"_TimeLeft": 1.5}}],
        "children": [part("Dust", (0, 0, 0), (0.12, 0.12, 0.12), "#30343a")]})


if __name__ == "__main__":
    pickups()
    tools()
    guns()
    blocks()
    door_and_lock()
    stands()
    belt_and_window()
    shoot_panel()
    floating_numbers()
    print("wrote the items' content")
