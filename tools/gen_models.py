#!/usr/bin/env python3
"""Writes the blocky glTF models (characters on a small box skeleton) into resources/Models/.

Every character is one skinned mesh whose three primitives are the material
slots legs, body, head; each box follows one joint rigidly. Run from anywhere:
    python3 tools/gen_models.py
"""
import base64
import json
import math
import os
import struct

import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit  # noqa: E402

OUT = os.path.join(scenekit.RES, "Models")
SLOTS = ["legs", "body", "head"]


def quat_axis(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return [axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h)]


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return [aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz]


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees, applied Z, then X, then Y (glTF axes: +X is the character's left)."""
    return quat_mul(quat_axis((0, 1, 0), y), quat_mul(quat_axis((1, 0, 0), x), quat_axis((0, 0, 1), z)))


class Skeleton:
    """Joints (name, parent, world position) of the box skeleton, sized per character."""

    def __init__(self, hip_y, leg_x, shoulder_x, shoulder_y, neck_y):
        self.joints = [
            ("Hips", None, (0, hip_y, 0)),
            ("Spine", "Hips", (0, hip_y + 0.05, 0)),
            ("Neck", "Spine", (0, neck_y, 0)),
            ("Head", "Neck", (0, neck_y + 0.06, 0)),
            ("ArmL", "Spine", (shoulder_x, shoulder_y, 0)),
            ("ArmR", "Spine", (-shoulder_x, shoulder_y, 0)),
            ("LegL", "Hips", (leg_x, hip_y, 0)),
            ("LegR", "Hips", (-leg_x, hip_y, 0)),
        ]
        self.index = {j[0]: i for i, j in enumerate(self.joints)}

    def world(self, name):
        return self.joints[self.index[name]][2]

    def local(self, name):
        _, parent, p = self.joints[self.index[name]]
        if parent is None:
            return list(p)
        q = self.world(parent)
        return [p[0] - q[0], p[1] - q[1], p[2] - q[2]]


# Box faces: normal, up direction (counter-clockwise seen from outside, as glTF wants).
FACES = [((0, 0, 1), (0, 1, 0)), ((0, 0, -1), (0, 1, 0)), ((1, 0, 0), (0, 1, 0)),
         ((-1, 0, 0), (0, 1, 0)), ((0, 1, 0), (0, 0, -1)), ((0, -1, 0), (0, 0, 1))]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class MeshBuilder:
    def __init__(self, slots=SLOTS):
        self.prims = {s: {"pos": [], "nrm": [], "uv": [], "jnt": [], "idx": []} for s in slots}

    def box(self, slot, joint, center, size):
        p = self.prims[slot]
        for n, up in FACES:
            right = cross(up, n)  # right-handed: screen-right of a viewer facing the face
            half = [size[i] / 2 for i in range(3)]
            base = len(p["pos"])
            for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                pos = [center[i] + n[i] * half[i] + right[i] * cu * half[i] + up[i] * cv * half[i] for i in range(3)]
                p["pos"].append(pos)
                p["nrm"].append(list(n))
                p["uv"].append([(cu + 1) / 2, (1 - cv) / 2])
                p["jnt"].append(joint)
            p["idx"] += [base, base + 1, base + 2, base, base + 2, base + 3]


class GltfWriter:
    def __init__(self):
        self.data = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "bluehunt tools/gen_models.py"},
                    "buffers": [], "bufferViews": [], "accessors": [], "meshes": [], "materials": [],
                    "nodes": [], "skins": [], "animations": [], "scenes": [{"nodes": []}], "scene": 0}

    def accessor(self, fmt, comps, values, gltf_type, ctype, minmax=False, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        flat = [c for v in values for c in (v if isinstance(v, (list, tuple)) else [v])]
        self.data += struct.pack("<%d%s" % (len(flat), fmt), *flat)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.doc["bufferViews"].append(view)
        acc = {"bufferView": len(self.doc["bufferViews"]) - 1, "componentType": ctype,
               "count": len(values), "type": gltf_type}
        if minmax:
            acc["min"] = [min(v[i] for v in values) for i in range(comps)]
            acc["max"] = [max(v[i] for v in values) for i in range(comps)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def floats(self, values, gltf_type, comps, minmax=False, target=None):
        return self.accessor("f", comps, values, gltf_type, 5126, minmax, target)

    def write(self, path):
        self.doc["buffers"].append({"byteLength": len(self.data),
                                    "uri": "data:application/octet-stream;base64," +
                                           base64.b64encode(bytes(self.data)).decode()})
        scenekit.write_json(path, self.doc, compact=True)


def build(name, skel, boxes, colors, clips, slots=SLOTS):
    w = GltfWriter()
    mesh = MeshBuilder(slots)
    for slot, joint, center, size in boxes:
        mesh.box(slot, skel.index[joint], center, size)
    prims = []
    for i, slot in enumerate(slots):
        p = mesh.prims[slot]
        attrs = {
            "POSITION": w.floats(p["pos"], "VEC3", 3, True, 34962),
            "NORMAL": w.floats(p["nrm"], "VEC3", 3, target=34962),
            "TEXCOORD_0": w.floats(p["uv"], "VEC2", 2, target=34962),
            "JOINTS_0": w.accessor("H", 4, [[j, 0, 0, 0] for j in p["jnt"]], "VEC4", 5123, target=34962),
            "WEIGHTS_0": w.floats([[1, 0, 0, 0] for _ in p["jnt"]], "VEC4", 4, target=34962),
        }
        idx = w.accessor("H", 1, p["idx"], "SCALAR", 5123, target=34963)
        prims.append({"attributes": attrs, "indices": idx, "material": i})
        w.doc["materials"].append({"name": slot, "pbrMetallicRoughness": {"baseColorFactor": colors[i] + [1]}})
    w.doc["meshes"].append({"name": name, "primitives": prims})
    # Node 0 carries the mesh; joints follow in skeleton order.
    w.doc["nodes"].append({"name": name, "mesh": 0, "skin": 0})
    for jn, parent, _ in skel.joints:
        w.doc["nodes"].append({"name": jn, "translation": skel.local(jn)})
    for i, (jn, parent, _) in enumerate(skel.joints):
        if parent is not None:
            w.doc["nodes"][1 + skel.index[parent]].setdefault("children", []).append(1 + i)
    ibm = []
    for jn, _, p in skel.joints:
        ibm.append([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1])
    w.doc["skins"].append({"joints": [1 + i for i in range(len(skel.joints))], "skeleton": 1,
                           "inverseBindMatrices": w.floats(ibm, "MAT4", 16)})
    w.doc["scenes"][0]["nodes"] = [0, 1]
    for clip_name, tracks in clips.items():
        samplers, channels = [], []
        for (joint, path), keys in tracks.items():
            times = [k[0] for k in keys]
            if path == "rotation":
                values = [euler(*k[1]) for k in keys]
                out = w.floats(values, "VEC4", 4)
            else:
                rest = skel.local(joint)
                values = [[rest[i] + k[1][i] for i in range(3)] for k in keys]
                out = w.floats(values, "VEC3", 3)
            samplers.append({"input": w.floats([[t] for t in times], "SCALAR", 1, True), "output": out,
                             "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": 1 + skel.index[joint], "path": path}})
        w.doc["animations"].append({"name": clip_name, "samplers": samplers, "channels": channels})
    w.write(os.path.join(OUT, name + ".gltf"))
    print("wrote", os.path.normpath(os.path.join(OUT, name + ".gltf")))


def loop(period, n, fn):
    """Keys at n even steps over one period, closing the loop."""
    return [(period * i / n, fn(2 * math.pi * i / n)) for i in range(n + 1)]


def character_clips(swing=30.0, arm_swing=25.0, bob=0.03, walk_period=0.8):
    rot = lambda a: (a, 0, 0)
    walk_legs = {
        ("LegL", "rotation"): loop(walk_period, 8, lambda t: rot(swing * math.sin(t))),
        ("LegR", "rotation"): loop(walk_period, 8, lambda t: rot(-swing * math.sin(t))),
        ("Hips", "translation"): loop(walk_period, 8, lambda t: (0, bob * abs(math.cos(t)), 0)),
    }
    breathe = {("Spine", "rotation"): loop(2.0, 4, lambda t: rot(2 * math.sin(t))),
               ("Head", "rotation"): loop(2.0, 4, lambda t: rot(-3 * math.sin(t)))}
    hold = lambda x, z=0.0: [(0.0, (x, 0, z)), (1.0, (x, 0, z))]
    clips = {
        "idle": {**breathe,
            ("ArmL", "rotation"): loop(2.0, 4, lambda t: (0, 0, 4 + 2 * math.sin(t))),
            ("ArmR", "rotation"): loop(2.0, 4, lambda t: (0, 0, -4 - 2 * math.sin(t)))},
        "walk": {**walk_legs,
            ("ArmL", "rotation"): loop(walk_period, 8, lambda t: rot(-arm_swing * math.sin(t))),
            ("ArmR", "rotation"): loop(walk_period, 8, lambda t: rot(arm_swing * math.sin(t)))},
        "attack": {
            ("ArmL", "rotation"): [(0, rot(0)), (0.25, rot(-150)), (0.4, rot(-60)), (0.6, rot(0))],
            ("ArmR", "rotation"): [(0, rot(0)), (0.25, rot(-150)), (0.4, rot(-60)), (0.6, rot(0))],
            ("Spine", "rotation"): [(0, rot(0)), (0.25, rot(-8)), (0.4, rot(12)), (0.6, rot(0))]},
        "waving": {**breathe,
                   ("ArmR", "rotation"): loop(1.0, 4, lambda t: (0, 0, -150 + 20 * math.sin(t)))},
        "walkWeapon": {**walk_legs, ("ArmR", "rotation"): hold(-80), ("ArmL", "rotation"): hold(-65, -20)},
        "idleWeapon": {**breathe, ("ArmR", "rotation"): hold(-80), ("ArmL", "rotation"): hold(-65, -20)},
    }
    return clips


def character_skeleton():
    return Skeleton(hip_y=0.9, leg_x=0.14, shoulder_x=0.38, shoulder_y=1.52, neck_y=1.58)


# The blocky person shared by the demo character and the player: (slot, joint, centre, size).
CHARACTER_BOXES = [
    ("legs", "Hips", (0, 0.92, 0), (0.52, 0.16, 0.3)),
    ("legs", "LegL", (0.14, 0.45, 0), (0.23, 0.9, 0.27)),
    ("legs", "LegR", (-0.14, 0.45, 0), (0.23, 0.9, 0.27)),
    ("body", "Spine", (0, 1.27, 0), (0.56, 0.62, 0.32)),
    ("body", "ArmL", (0.39, 1.21, 0), (0.2, 0.68, 0.22)),
    ("body", "ArmR", (-0.39, 1.21, 0), (0.2, 0.68, 0.22)),
    ("body", "Neck", (0, 1.61, 0), (0.2, 0.08, 0.2)),
    ("head", "Head", (0, 1.86, 0), (0.44, 0.44, 0.44)),
    ("head", "Head", (0, 1.84, 0.23), (0.12, 0.1, 0.04)),  # nose: shows which way the head faces
]


def blocky_character():
    s = character_skeleton()
    boxes = CHARACTER_BOXES
    colors = [[0.16, 0.22, 0.45], [0.9, 0.35, 0.2], [0.95, 0.78, 0.62]]
    build("Character", s, boxes, colors, character_clips())


def blue_monster():
    s = Skeleton(hip_y=1.5, leg_x=0.24, shoulder_x=0.62, shoulder_y=2.65, neck_y=2.75)
    boxes = [
        ("legs", "Hips", (0, 1.52, 0), (0.86, 0.24, 0.46)),
        ("legs", "LegL", (0.24, 0.75, 0), (0.34, 1.5, 0.38)),
        ("legs", "LegR", (-0.24, 0.75, 0), (0.34, 1.5, 0.38)),
        ("body", "Spine", (0, 2.15, 0), (0.96, 1.16, 0.5)),
        ("body", "ArmL", (0.64, 1.7, 0), (0.26, 1.9, 0.28)),   # long arms, down to the knees
        ("body", "ArmR", (-0.64, 1.7, 0), (0.26, 1.9, 0.28)),
        ("body", "Neck", (0, 2.78, 0), (0.3, 0.1, 0.3)),
        ("head", "Head", (0, 3.12, 0), (0.72, 0.6, 0.66)),
        # A face that reads from across the hall: pale eyes under a brow, a dark grin.
        ("face", "Head", (0.17, 3.2, 0.345), (0.17, 0.13, 0.04)),
        ("face", "Head", (-0.17, 3.2, 0.345), (0.17, 0.13, 0.04)),
        ("head", "Head", (0, 3.31, 0.35), (0.6, 0.07, 0.06)),     # brow
        ("mouth", "Head", (0, 2.98, 0.345), (0.46, 0.1, 0.04)),
    ]
    colors = [[0.1, 0.18, 0.6], [0.16, 0.33, 0.85], [0.22, 0.42, 0.95], [1.0, 0.93, 0.55], [0.03, 0.04, 0.12]]
    build("BlueMonster", s, boxes, colors, character_clips(swing=25, arm_swing=35, bob=0.05, walk_period=1.1),
          slots=SLOTS + ["face", "mouth"])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    blocky_character()
    blue_monster()
