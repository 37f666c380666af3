#!/usr/bin/env python3
"""Writes the "CharacterDemo" scene: every character model on one lit stage,
so their looks can be judged side by side in a screenshot. In front the eight
player skins (each with its shape), behind them the thieves, the talkers and
the blue monster, each playing another of the six clips. Nothing runs but the
animators. Run after gen_player.py and gen_characters.py:
    python3 tools/gen_character_demo.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_player  # noqa: E402  (the skins list)
from scenekit import write  # noqa: E402

PLAYER_SCALE = 0.65   # as on the player's template
TALKER_SCALE = 0.8    # as the talkers' templates
FACING = 200          # toward the camera, a little turned


def figure(name, pos, model, state, scale=1.0, materials=None, shape=None):
    smr = {"model": model}
    if materials:
        smr["materials"] = materials
    comps = [{"type": "SkinnedMeshRenderer", "id": name + "_smr", "fields": smr},
             {"type": "Animator", "fields": {"controller": model, "startState": state}}]
    if shape is not None:
        f = {"_SkinnedMeshRenderer": {"ref": name + "_smr"}}
        if shape:
            f["_shape"] = shape
        comps.append({"type": "SkinShape", "fields": f})
    return {"name": name, "position": list(pos), "rotation": [0, FACING, 0], "scale": [scale] * 3,
            "components": comps}


def skins():
    clips = ["idle", "walk", "waving", "idleWeapon", "idle", "walkWeapon", "waving", "idle"]
    out = []
    for i in range(len(gen_player.SKINS)):
        path = "Skins/Players/%d" % i
        out.append(figure("Skin%d" % i, (-3.15 + 0.9 * i, 0, 0), "Models/Player", clips[i % len(clips)],
                          PLAYER_SCALE, [path] * 3, ""))
    return out


def back_row():
    talker = lambda name, x, state: figure(name, (x, 0, 2.6), "Models/Player", state, TALKER_SCALE,
                                           ["Characters/%s/Face0" % name] * 3, "Characters/%s/Shape" % name)
    return [
        figure("ThiefRunning", (-4.2, 0, 2.4), "Models/Thief", "walk", 0.8),
        talker("James", -3.0, "idle"),
        talker("Guide", -1.9, "waving"),
        figure("BlueMonster", (0.3, 0, 3.2), "Models/BlueMonster", "idle"),
        talker("Nolli", 2.3, "waving"),
        talker("Noobasik", 3.3, "idle"),
        figure("ThiefStanding", (4.4, 0, 2.4), "Models/Thief", "idle", 0.8),
    ]


def stage():
    floor = {"name": "Floor", "position": [0, -0.1, 2], "scale": [16, 0.2, 10],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [
                 {"color": "#7d8794", "roughness": 0.9}]}}]}
    back = {"name": "Backdrop", "position": [0, 3, 7], "scale": [16, 6, 0.2],
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": "#4a5566"}]}}]}
    return [floor, back]


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0.2, 1.7, -5.6], "rotation": [7, 0, 0],
              "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 60,
                                                             "backgroundColor": "#2a3444"}}]}
    lights = [
        {"name": "Sun", "rotation": [42, 150, 0],
         "components": [{"type": "Light", "fields": {"color": "#fff2dc", "intensity": 1.1}}]},
        {"name": "Fill", "position": [-3, 2.5, -2], "components": [
            {"type": "Light", "fields": {"type": "point", "color": "#c8dcff", "intensity": 2.5, "range": 9}}]},
    ]
    write("scenes/CharacterDemo.scene.json", {
        "settings": {"clear_color": "#2a3444", "ambient": "#8a90a0",
                     "fog": {"start": 30, "end": 80, "color": "#2a3444"},
                     "shadows": {"distance": 20, "strength": 0.7}},
        "objects": [camera] + lights + stage() + skins() + back_row()})
    print("wrote scenes/CharacterDemo.scene.json")


if __name__ == "__main__":
    main()
