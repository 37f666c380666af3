#!/usr/bin/env python3
"""Writes the "LookDemo" scene: a lit room built from plain boxes with the
generated surface materials (world-space UVs, so no box needs its own UVs),
a ceiling lamp, a spot light over a crate, a glowing EXIT sign, the sun's
shadows through an opening onto a yard, and a sky the fog melts into.

Run from anywhere: python3 tools/gen_look_demo.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SURF = "Materials/Surfaces/"


def box(name, pos, scale, material, rot=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [material]}}]}


def light(name, pos, rot, fields):
    return {"name": name, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "Light", "fields": fields}]}


def room():
    # Floor, ceiling and walls of an 8 x 3 x 10 room; the north wall has an opening.
    objs = [
        box("Yard", (0, -0.15, 10), (40, 0.1, 40), SURF + "Grass"),
        box("Floor", (0, -0.1, 0), (8, 0.2, 10), SURF + "FloorTiles"),
        box("Ceiling", (0, 3.1, -1), (8.4, 0.2, 8.4), SURF + "Plaster"),
        box("WallWest", (-4.1, 1.5, 0), (0.2, 3, 10), SURF + "Brick"),
        box("WallEast", (4.1, 1.5, 0), (0.2, 3, 10), SURF + "Plaster"),
        box("WallSouth", (0, 1.5, -5.1), (8.4, 3, 0.2), SURF + "Brick"),
        box("WallNorthL", (-2.6, 1.5, 5.1), (3.2, 3, 0.2), SURF + "Concrete"),
        box("WallNorthR", (2.6, 1.5, 5.1), (3.2, 3, 0.2), SURF + "Concrete"),
        box("Lintel", (0, 2.6, 5.1), (2, 0.8, 0.2), SURF + "Concrete"),
        box("Skirting", (4.0, 0.1, 0), (0.06, 0.2, 10), SURF + "WoodPlanks"),
    ]
    return objs


def props():
    return [
        box("Crate", (-2.6, 0.5, -3.4), (1, 1, 1), SURF + "WoodPlanks", (0, 20, 0)),
        box("CrateTop", (-2.5, 1.25, -3.3), (0.5, 0.5, 0.5), SURF + "WoodPlanks", (0, -10, 0)),
        box("MetalCabinet", (3.4, 0.9, -3.8), (0.9, 1.8, 0.6), SURF + "Metal"),
        box("TableTop", (1.2, 0.75, -0.5), (1.8, 0.08, 1.0), SURF + "WoodPlanks"),
        box("TableLeg1", (0.4, 0.37, -0.9), (0.08, 0.74, 0.08), SURF + "Metal"),
        box("TableLeg2", (2.0, 0.37, -0.9), (0.08, 0.74, 0.08), SURF + "Metal"),
        box("TableLeg3", (0.4, 0.37, -0.1), (0.08, 0.74, 0.08), SURF + "Metal"),
        box("TableLeg4", (2.0, 0.37, -0.1), (0.08, 0.74, 0.08), SURF + "Metal"),
        box("Rug", (-1.2, 0.01, 0.8), (2.4, 0.02, 1.6), SURF + "Fabric"),
        box("Pipe", (-3.85, 2.6, 0), (0.15, 0.15, 10), SURF + "Metal"),
        box("Lamp", (0, 2.95, -1), (0.5, 0.1, 0.5), {"color": "#fff4d8", "unlit": True, "emission": "#fff0c0"}),
        box("ExitSign", (0, 2.45, -4.98), (0.9, 0.3, 0.04), {"color": "#0c5a24", "emission": "#1fd45a"}),
        box("ExitText", (0, 2.45, -4.955), (0.6, 0.12, 0.02), {"color": "#e8ffe8", "unlit": True}),
        box("Pillar", (-1.5, 1.0, 8), (0.6, 2, 0.6), SURF + "Concrete"),
        box("Bench", (2.0, 0.3, 8.5), (2.0, 0.12, 0.5), SURF + "WoodPlanks"),
    ]


def characters():
    return [{"name": "BlueMonster", "position": [1.8, 0, -2.6], "rotation": [0, 340, 0],
             "components": [{"type": "SkinnedMeshRenderer", "fields": {"model": "Models/BlueMonster"}},
                            {"type": "Animator", "fields": {"controller": "Models/BlueMonster", "startState": "walk"}}]}]


def lights():
    return [
        light("Sun", (0, 10, 0), (50, 200, 0), {"color": "#fff0d8", "intensity": 1.2}),
        light("CeilingLamp", (0, 2.7, -1), (90, 0, 0), {"type": "point", "color": "#ffdca8", "intensity": 5, "range": 6}),
        light("CrateSpot", (-2.6, 2.9, -2.2), (70, 180, 0),
              {"type": "spot", "color": "#bcd4ff", "intensity": 8, "range": 5, "spotAngle": 50}),
        light("ExitGlow", (0, 2.3, -4.7), (0, 0, 0), {"type": "point", "color": "#40ff80", "intensity": 1.5, "range": 2.5}),
    ]


def main():
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [-2.4, 1.6, 4.2], "rotation": [8, 160, 0],
              "components": [{"type": "Camera", "fields": {"fieldOfView": 62, "farClipPlane": 120,
                                                             "backgroundColor": "#a9c4d8"}}]}
    scene = {
        "settings": {
            "clear_color": "#a9c4d8",
            "ambient": "#8a90a0",
            "fog": {"start": 15, "end": 60, "color": "#b8cad8"},
            "sky": {"top": "#4f86c6", "horizon": "#c8d8e4", "bottom": "#6d7468"},
            "shadows": {"distance": 25, "strength": 0.8},
        },
        "objects": [camera] + lights() + room() + props() + characters(),
    }
    full = os.path.join(ROOT, "scenes", "LookDemo.scene.json")
    with open(full, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
