#!/usr/bin/env python3
"""Writes the characters that talk or idle: each one's face variants (a skin
atlas per variant, so the three material slots of the player's model all show
it), their templates (the trader, the lobby guide, the cube keeper, the hunt's
talker and the idlers) and the dialog camera Dialogs/CameraDialog. Run after
gen_player.py (the atlas painter and the model come from there):
    python3 tools/gen_characters.py
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_player  # noqa: E402  (atlas layout and painter)
import scenekit  # noqa: E402
from scenekit import RES  # noqa: E402

SCALE = 0.8  # a little taller than the player's model, so they read as grown-ups
SKY = "#9fc2dc"

# Mouth shapes of the face variants, cells of the 16x16 head front (x, y).
MOUTHS = {
    "closed": [(x, 11) for x in range(6, 10)],
    "open": [(x, y) for x in range(6, 10) for y in (11, 12)],
    "round": [(7, 10), (8, 10), (6, 11), (9, 11), (6, 12), (9, 12), (7, 13), (8, 13), (7, 11), (8, 11), (7, 12),
              (8, 12)],
}

LOOKS = {
    "James": {"seed": 11, "skin": "#e8b894", "hair": "#6b3f1f", "eyes": "#1e2a44", "shirt": "#2f7d6d",
              "trim": "#f0d060", "emblem": "#f0d060", "emblem_shape": gen_player.ring, "pants": "#4a3a2a",
              "shoes": "#2a1e14", "belt": "#7a4a20", "buckle": "#f0d060", "moustache": "#6b3f1f",
              "mouths": ["closed", "open", "round"]},
    "Guide": {"seed": 12, "skin": "#f2cfae", "hair": "#e8c25a", "hair_rows": 3, "eyes": "#2a5ea8",
              "shirt": "#3f88c5", "trim": "#ffffff", "emblem": "#ffffff", "emblem_shape": gen_player.star,
              "pants": "#2a3a5a", "shoes": "#1e2430", "belt": "#1e2430", "buckle": "#ffffff", "glasses": "#20242c",
              "mouths": ["closed", "open", "round"]},
    "Noobasik": {"seed": 13, "skin": "#c98e62", "hair": "#3f9e44", "hair_rows": 5, "eyes": "#1a1a1a",
                 "shirt": "#9c4dcc", "trim": "#6e2f96", "emblem": "#ffd54a", "emblem_shape": gen_player.bolt,
                 "pants": "#3a3a44", "shoes": "#202028", "belt": "#6e2f96", "buckle": "#ffd54a",
                 "freckles": "#a86a44", "mouths": ["closed", "open"]},
    "Nolli": {"seed": 14, "skin": "#f4d2b8", "hair": "#e0508a", "hair_rows": 4, "eyes": "#3a1e4a",
              "shirt": "#ffb020", "trim": "#c07810", "emblem": "#e0508a", "emblem_shape": gen_player.leaf,
              "pants": "#4a5a8a", "shoes": "#2a2a3a", "belt": "#2a2a3a", "buckle": "#e0508a",
              "freckles": "#d89a80", "mouths": ["closed", "open", "round"]},
    "Idler0": {"seed": 15, "skin": "#dca880", "hair": "#222228", "eyes": "#1a1a1a", "shirt": "#c0392b",
               "trim": "#7a2218", "emblem": "#ffffff", "emblem_shape": gen_player.star, "pants": "#30343c",
               "shoes": "#18181c", "belt": "#18181c", "buckle": "#c0c0c0", "mouths": ["closed", "open"]},
    "Idler1": {"seed": 16, "skin": "#f0c8a0", "hair": "#b86a2a", "hair_rows": 5, "eyes": "#2e5a2e",
               "shirt": "#6aa84f", "trim": "#3e6e2e", "emblem": "#ffe36b", "emblem_shape": gen_player.leaf,
               "pants": "#6a5a3a", "shoes": "#3a2a1a", "belt": "#3a2a1a", "buckle": "#ffe36b",
               "glasses": "#5a3a1a", "mouths": ["closed", "round"]},
}


def paint_face(atlas, look, mouth):
    """Redraws the head front over the painted skin: eyes, extras, one mouth."""
    rnd = random.Random(look["seed"] * 7)
    skin, hair = gen_player.hexrgb(look["skin"]), gen_player.hexrgb(look["hair"])
    eye = gen_player.hexrgb(look["eyes"])
    rows = look.get("hair_rows", 4)
    dark = gen_player.shade(skin, 0.45)
    lips = set(MOUTHS[mouth])
    freckles = {(3, 9), (5, 9), (10, 9), (12, 9)} if look.get("freckles") else set()

    def face(x, y):
        if y < rows:
            return gen_player.noisy(hair, rnd)
        if (x, y) in lips:
            return dark if mouth != "closed" else gen_player.shade(skin, 0.6)
        if look.get("moustache") and y == 10 and 4 <= x <= 11:
            return gen_player.hexrgb(look["moustache"])
        if look.get("glasses") and y in (5, 8) and (3 <= x <= 6 or 9 <= x <= 12) or \
                look.get("glasses") and y in (6, 7) and x in (3, 6, 9, 12) or look.get("glasses") and (x, y) in ((7, 6), (8, 6)):
            return gen_player.hexrgb(look["glasses"])
        if y in (6, 7) and x in (4, 5, 10, 11):
            return eye
        if (x, y) in freckles:
            return gen_player.hexrgb(look["freckles"])
        return gen_player.noisy(skin, rnd, 0.03)

    atlas.cell("head", 0, "front", face)


def faces():
    """Characters/<Name>/Face<k>: one atlas and material per mouth shape."""
    paths = {}
    for name, look in LOOKS.items():
        folder = os.path.join(RES, "Characters", name)
        os.makedirs(folder, exist_ok=True)
        paths[name] = []
        for k, mouth in enumerate(look["mouths"]):
            atlas = gen_player.paint_skin(look)
            paint_face(atlas, look, mouth)
            atlas.png(os.path.join(folder, "Face%d.png" % k))
            path = "Characters/%s/Face%d" % (name, k)
            scenekit.write_json(os.path.join(folder, "Face%d.mat.json" % k),
                                {"color": "#ffffff", "texture": path}, indent=2)
            paths[name].append(path)
    return paths


def look_at(frm, to):
    """Euler degrees [pitch, yaw, 0] for an object at frm looking along +z at to."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


# Each talker's own silhouette (read by SkinShape, as the skins' are), so none
# of them reads as the player in another shirt.
P = gen_player
SHAPES = {
    "James": {"head": {P.HEAD: {"parts": [
                  P.part("CapTop", "box", (0, P.TOP + 0.02, 0.02), (0.47, 0.07, 0.46), "#4a3a2a"),
                  P.part("CapPeak", "box", (0, P.TOP - 0.01, 0.26), (0.42, 0.03, 0.14), "#4a3a2a")]}},
              "body": {**P.broad(1.1, 1.18), P.SPINE: {"parts": [
                  P.part("Apron", "box", (0, 0.18, 0.19), (0.44, 0.62, 0.02), "#e8dcc0"),
                  P.part("ApronPocket", "box", (0, 0.06, 0.205), (0.24, 0.12, 0.01), "#c8b890")]}}},
    "Guide": {"head": {P.HEAD: {"parts": [
                  P.part("CapPeak", "box", (0, P.TOP - 0.07, 0.27), (0.4, 0.035, 0.16), "#3f88c5")]}},
              "body": {P.ARM_R: {"parts": [
                  P.part("Clipboard", "box", (0, -0.62, 0.13), (0.22, 0.28, 0.02), "#8a5a32"),
                  P.part("Paper", "box", (0, -0.63, 0.142), (0.18, 0.22, 0.005), "#f4f4f0")]}}},
    "Noobasik": {"head": {P.HEAD: {"scale": (1.15, 1.15, 1.15)}},
                 "body": {P.CHEST: {"parts": [
                     P.part("CubeCrate", "box", (0, -0.08, -0.28), (0.4, 0.4, 0.26), "#3f7fff", glow="#102a66")]}}},
    "Nolli": {"head": {P.HEAD: {"parts": [
                  P.part("BunL", "sphere", (-0.2, P.TOP - 0.02, -0.04), (0.16, 0.16, 0.16), "#e0508a"),
                  P.part("BunR", "sphere", (0.2, P.TOP - 0.02, -0.04), (0.16, 0.16, 0.16), "#e0508a"),
                  P.part("Bow", "box", (0, P.TOP + 0.02, 0.12), (0.18, 0.07, 0.04), "#ffb020")]}}},
    "Idler0": {"head": {P.HEAD: {"parts": [
                   P.part("PhonesBand", "box", (0, P.TOP + 0.02, 0), (0.5, 0.04, 0.07), "#202024"),
                   P.part("PhoneL", "box", (-0.245, 0.22, 0), (0.06, 0.15, 0.14), "#202024"),
                   P.part("PhoneR", "box", (0.245, 0.22, 0), (0.06, 0.15, 0.14), "#202024")]}}},
    "Idler1": {"head": {P.HEAD: {"parts": [
                   P.part("StrawBrim", "box", (0, P.TOP - 0.06, 0), (0.7, 0.03, 0.66), "#e8c870"),
                   P.part("StrawTop", "box", (0, P.TOP + 0.03, 0), (0.46, 0.14, 0.44), "#e8c870")]}},
               "body": {**P.broad(0.94, 0.94)}},
}


def shapes():
    for name, shape in SHAPES.items():
        P.write_shape("Characters/%s/Shape" % name, name + "Shape", shape)


def model(face, idle="idle"):
    shape = "/".join(face.split("/")[:2]) + "/Shape"  # Characters/<Name>/Shape
    comps = [{"type": "SkinnedMeshRenderer", "id": "smr",
              "fields": {"model": "Models/Player", "materials": [face] * 3}},
             {"type": "Animator", "fields": {"controller": "Models/Player", "startState": "idle"}},
             {"type": "SkinShape", "fields": {"_SkinnedMeshRenderer": {"ref": "smr"}, "_shape": shape}}]
    if idle:
        comps.append({"type": "RandomAnimation", "fields": {"_nameAnimation": idle}})
    return {"name": "Model", "id": "model", "scale": [SCALE] * 3, "components": comps}


def body():
    """Solid, so the player walks around a character rather than through it."""
    return {"type": "BoxCollider", "fields": {"size": [0.7, 1.7, 0.5], "center": [0, 0.85, 0]}}


def dialog(kind, fields, trigger_z=1.6, trigger_size=(3.0, 2.4, 1.6), side=1):
    """The dialog of a character facing +z: a trigger in front of it, the spot
    the player is put on (2 m in front, facing it) and a camera from the side
    that sees both faces."""
    player = [0, 0.05, 2.0]
    mid = [0, 0.8, 1.0]
    cam = [side * 3.8, 2.3, 1.0]
    f = dict(fields, _CameraPosition={"ref": "campoint"}, _PlayerPosition={"ref": "playerpoint"})
    return [
        {"name": "Dialog", "position": [0, trigger_size[1] / 2, trigger_z],
         "components": [{"type": "BoxCollider", "fields": {"size": list(trigger_size), "isTrigger": True}},
                        {"type": kind, "fields": f}]},
        {"name": "PlayerPoint", "id": "playerpoint", "position": player, "rotation": [0, 180, 0]},
        {"name": "CameraPoint", "id": "campoint", "position": cam, "rotation": look_at(cam, mid)},
    ]


def character(path, name, face, extra_comps=(), children=(), idle="idle"):
    doc = {"name": name, "id": "root", "components": [body()] + list(extra_comps),
           "children": [model(face, idle)] + list(children)}
    scenekit.write_json(os.path.join(RES, path + ".prefab.json"), doc, indent=2)


def templates(paths):
    folder = os.path.join(RES, "Characters")
    character("Characters/TraderJames", "TraderJames", paths["James"][0],
              children=dialog("TraderJames", {}))
    # The guide's talk, right (the guide) and left (the player) in turn.
    character("Characters/Guide", "Guide", paths["Guide"][0],
              children=dialog("AnyDialog", {"_TimeReplica": 3.5, "translateDialogs": [5, 6, 7, 8, 9]},
                              trigger_z=1.2, trigger_size=(5.0, 2.4, 1.2), side=-1))
    # The keeper stands beside the way to the monster room: his trigger spans it.
    character("Characters/Noobasik", "Noobasik", paths["Noobasik"][0],
              children=dialog("Noobasik", {}, trigger_z=3.2, trigger_size=(3.2, 2.4, 4.0)))
    talker = {"type": "NolliSay", "fields": {
        "_Model": {"ref": "model"}, "_SkinnedMeshRenderer": {"ref": "smr"}, "_idTranslate": [10, 11, 12],
        "_Material": paths["Nolli"], "_animation": "waving", "_timerStart": 2}}
    character("Characters/NolliSay", "Nolli", paths["Nolli"][0], extra_comps=[talker], idle=None)
    for k in (0, 1):
        character("Characters/Idler%d" % k, "Idler%d" % k, paths["Idler%d" % k][0])
    print("wrote", folder)


def camera_template():
    doc = {"name": "CameraDialog", "id": "root", "components": [
        {"type": "Camera", "fields": {"depth": 10, "fieldOfView": 50, "nearClipPlane": 0.05, "farClipPlane": 200,
                                      "backgroundColor": SKY}}]}
    scenekit.write_json(os.path.join(RES, "Dialogs", "CameraDialog.prefab.json"), doc, indent=2)


if __name__ == "__main__":
    templates(faces())
    shapes()
    camera_template()
