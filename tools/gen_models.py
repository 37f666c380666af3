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


def norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v] if n > 1e-9 else [0.0, 0.0, 0.0]


def bevel_of(size, bevel):
    """By default every edge is rounded by a share of the box's thinnest side:
    small parts stay crisp, big ones read soft; tiny parts stay plain boxes."""
    if bevel is None:
        bevel = min(0.1, 0.16 * min(size))
    bevel = min(bevel, 0.45 * min(size))
    return bevel if bevel >= 0.01 else 0.0


class MeshBuilder:
    """Rounded boxes, each following one joint. With a bevel a face is a 3x3
    grid of quads: the middle one flat, the outer ring the 45-degree bevel with
    normals turning toward the next face, so edges catch the light.

    Box options: "bevel" (metres, 0 for a sharp box), "taper" (width of the
    bottom over the top, in x and z), "uv" ((u0, v0, u1, v1) part of the face's
    texture), and whatever a subclass's face_uv reads."""

    keeps_uv = False  # colour-only: faces may share their edge vertices

    def __init__(self, slots=SLOTS):
        self.prims = {s: {"pos": [], "nrm": [], "uv": [], "jnt": [], "idx": []} for s in slots}

    def face_uv(self, slot, joint, size, normal, u, v, opts):
        """u, v in 0..1 over one face (u to the viewer's right, v down)."""
        u0, v0, u1, v1 = opts.get("uv", (0, 0, 1, 1))
        return [u0 + (u1 - u0) * u, v0 + (v1 - v0) * v]

    def box(self, slot, joint, center, size, opts=None):
        opts = opts or {}
        p = self.prims[slot]
        half = [size[i] / 2 for i in range(3)]
        b = bevel_of(size, opts.get("bevel"))
        inner = [half[i] - b for i in range(3)]
        taper = opts.get("taper", 1.0)
        grid = (-1, -0.5, 0.5, 1) if b > 0 else (-1, 1)
        n_g = len(grid)
        for n, up in FACES:
            right = cross(up, n)
            along = lambda axis, g: sum(abs(axis[i]) * (half[i] if abs(g) == 1 else inner[i]) for i in range(3)) * \
                (1 if g > 0 else -1)
            base = len(p["pos"])
            for gv in grid:
                for gu in grid:
                    # A point on the sharp box, clamped into the inner box and pushed back
                    # out by the bevel along the way it left it: a rounded box.
                    cu, cv = along(right, gu), along(up, gv)
                    pt = [n[i] * half[i] + right[i] * cu + up[i] * cv for i in range(3)]
                    q = [max(-inner[i], min(inner[i], pt[i])) for i in range(3)]
                    d = norm([pt[i] - q[i] for i in range(3)]) if b > 0 else list(n)
                    pos = [q[i] + d[i] * b for i in range(3)] if b > 0 else pt
                    if taper != 1.0:
                        k = taper + (1 - taper) * (pos[1] + half[1]) / size[1]
                        pos[0] *= k
                        pos[2] *= k
                    p["pos"].append([center[i] + pos[i] for i in range(3)])
                    p["nrm"].append(d)
                    # The bevel shows the edge texels of its own face, never a neighbour's.
                    fu, fv = (1 if gu > 0 else 0), (0 if gv > 0 else 1)
                    p["uv"].append(self.face_uv(slot, joint, size, n, fu, fv, opts))
                    p["jnt"].append(joint)
            for r in range(n_g - 1):
                for c in range(n_g - 1):
                    a = base + r * n_g + c
                    p["idx"] += [a, a + 1, a + n_g + 1, a, a + n_g + 1, a + n_g]


def weld(p, with_uv=True):
    """Merges vertices that match in place, normal, joint (and texture place):
    the bevels of neighbouring faces meet in the same vertices, so a rounded
    box needs 56 of them instead of 96 (phones skin and light every one)."""
    seen, remap = {}, []
    out = {"pos": [], "nrm": [], "uv": [], "jnt": [], "idx": []}
    for i in range(len(p["pos"])):
        key = (tuple(round(c, 5) for c in p["pos"][i]), tuple(round(c, 4) for c in p["nrm"][i]), p["jnt"][i],
               tuple(round(c, 5) for c in p["uv"][i]) if with_uv else None)
        if key not in seen:
            seen[key] = len(out["pos"])
            for k in ("pos", "nrm", "uv", "jnt"):
                out[k].append(p[k][i])
        remap.append(seen[key])
    out["idx"] = [remap[i] for i in p["idx"]]
    return out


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


def build(name, skel, boxes, colors, clips, slots=SLOTS, emissive=None):
    """boxes: (slot, joint, centre, size[, options]); emissive: slot -> glow colour."""
    w = GltfWriter()
    mesh = MeshBuilder(slots)
    for slot, joint, center, size, *opts in boxes:
        mesh.box(slot, skel.index[joint], center, size, opts[0] if opts else None)
    prims = []
    for i, slot in enumerate(slots):
        p = weld(mesh.prims[slot], with_uv=mesh.keeps_uv)
        attrs = {
            "POSITION": w.floats(p["pos"], "VEC3", 3, True, 34962),
            "NORMAL": w.floats(p["nrm"], "VEC3", 3, target=34962),
            "TEXCOORD_0": w.floats(p["uv"], "VEC2", 2, target=34962),
            "JOINTS_0": w.accessor("H", 4, [[j, 0, 0, 0] for j in p["jnt"]], "VEC4", 5123, target=34962),
            "WEIGHTS_0": w.floats([[1, 0, 0, 0] for _ in p["jnt"]], "VEC4", 4, target=34962),
        }
        idx = w.accessor("H", 1, p["idx"], "SCALAR", 5123, target=34963)
        prims.append({"attributes": attrs, "indices": idx, "material": i})
        mat = {"name": slot, "pbrMetallicRoughness": {"baseColorFactor": colors[i] + [1]}}
        if emissive and slot in emissive:
            mat["emissiveFactor"] = list(emissive[slot])
        w.doc["materials"].append(mat)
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
    return [(round(period * i / n, 5), fn(2 * math.pi * i / n)) for i in range(n + 1)]


def eased(keys, step=1 / 30):
    """Resamples hand-set keys with ease-in-out between them, so a one-off
    move (a blow) starts and stops softly instead of at constant speed."""
    out = [keys[0]]
    for (t0, a), (t1, b) in zip(keys, keys[1:]):
        n = max(1, int(round((t1 - t0) / step)))
        for i in range(1, n + 1):
            f = i / n
            s = f * f * (3 - 2 * f)
            out.append((round(t0 + (t1 - t0) * f, 5), tuple(a[k] + (b[k] - a[k]) * s for k in range(3))))
    return out


def character_clips(swing=30.0, arm_swing=25.0, bob=0.03, walk_period=0.8, lean=0.0, arm_out=4.0, sway=1.0):
    """The six clips every character plays (the flags of its animator graph).
    `lean` tips the upper body forward (degrees), `arm_out` holds the arms off
    the body, `sway` scales the idle motion. Loops have 16 keys a cycle so
    their linear sampling reads as a curve."""
    rot = lambda a, y=0.0, z=0.0: (a, y, z)
    k = 16
    walk_legs = {
        ("LegL", "rotation"): loop(walk_period, k, lambda t: rot(swing * math.sin(t))),
        ("LegR", "rotation"): loop(walk_period, k, lambda t: rot(-swing * math.sin(t))),
        ("Hips", "translation"): loop(walk_period, k, lambda t: (0, bob * abs(math.cos(t)), 0)),
        ("Hips", "rotation"): loop(walk_period, k, lambda t: rot(0, 4 * math.sin(t))),
        # The chest turns against the hips and the head steadies itself.
        ("Spine", "rotation"): loop(walk_period, k, lambda t: rot(lean + 2 + 1.5 * math.cos(2 * t), -7 * math.sin(t))),
        ("Head", "rotation"): loop(walk_period, k, lambda t: rot(-lean * 0.6 - 1.5 * math.cos(2 * t), 3 * math.sin(t))),
    }
    breathe = {("Spine", "rotation"): loop(2.4, k, lambda t: rot(lean + 2 * sway * math.sin(t))),
               ("Head", "rotation"): loop(2.4, k, lambda t: rot(-lean * 0.6 - 3 * sway * math.sin(t),
                                                                 4 * sway * math.sin(t + 1)))}
    hold = lambda x, z=0.0: loop(1.6, 8, lambda t: (x + 2 * math.sin(t), 0, z))
    blow = [(0, rot(-10)), (0.22, rot(-155)), (0.36, rot(-55)), (0.62, rot(-10))]
    clips = {
        "idle": {**breathe,
            ("ArmL", "rotation"): loop(2.4, k, lambda t: rot(-3 * sway * math.sin(t), 0, arm_out + 2 * sway * math.sin(t))),
            ("ArmR", "rotation"): loop(2.4, k, lambda t: rot(-3 * sway * math.sin(t), 0, -arm_out - 2 * sway * math.sin(t)))},
        "walk": {**walk_legs,
            ("ArmL", "rotation"): loop(walk_period, k, lambda t: rot(-arm_swing * math.sin(t), 0, arm_out)),
            ("ArmR", "rotation"): loop(walk_period, k, lambda t: rot(arm_swing * math.sin(t), 0, -arm_out))},
        "attack": {
            ("ArmL", "rotation"): eased(blow),
            ("ArmR", "rotation"): eased([(0, rot(-10)), (0.26, rot(-150)), (0.4, rot(-60)), (0.62, rot(-10))]),
            ("Spine", "rotation"): eased([(0, rot(lean)), (0.22, rot(lean - 10)), (0.36, rot(lean + 14)), (0.62, rot(lean))]),
            ("Head", "rotation"): eased([(0, rot(-lean * 0.6)), (0.22, rot(-lean * 0.6 + 8)), (0.36, rot(-lean * 0.6 - 10)),
                                         (0.62, rot(-lean * 0.6))])},
        "waving": {**breathe,
                   ("ArmR", "rotation"): loop(1.0, k, lambda t: (0, 0, -150 + 22 * math.sin(t))),
                   ("ArmL", "rotation"): loop(2.4, k, lambda t: rot(0, 0, arm_out + 2 * math.sin(t)))},
        "walkWeapon": {**walk_legs, ("ArmR", "rotation"): hold(-80), ("ArmL", "rotation"): hold(-65, -20)},
        "idleWeapon": {**breathe, ("ArmR", "rotation"): hold(-80), ("ArmL", "rotation"): hold(-65, -20)},
    }
    return clips


FLAGS = ["walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon"]
FADE = 0.2  # seconds of cross-fade into every state


def write_graph(name):
    """The animator graph of the six flags: each flag set fades into its state."""
    graph = {"parameters": {f: False for f in FLAGS}, "defaultState": "idle",
             "states": [{"name": f, "clip": f} for f in FLAGS],
             "transitions": [{"from": "Any", "to": f, "when": {f: True}, "duration": FADE} for f in FLAGS]}
    scenekit.write_json(os.path.join(OUT, name + ".anim.json"), graph, indent=2)


def character_skeleton():
    return Skeleton(hip_y=0.9, leg_x=0.14, shoulder_x=0.38, shoulder_y=1.52, neck_y=1.58)


# The person shared by the demo character, the thieves, the player and the
# talkers: (slot, joint, centre, size[, options]). The "part" option picks the
# second cell of the player's skin atlas; "uv" a band of a cell (hands, shoes).
HAND_UV = (0, 14 / 16, 1, 1)
SLEEVE_UV = (0, 0, 1, 13 / 16)
SHOE_UV = (0, 13 / 16, 1, 1)
CHARACTER_BOXES = [
    ("legs", "Hips", (0, 0.92, 0), (0.5, 0.18, 0.3), {"part": 1}),
    ("legs", "LegL", (0.13, 0.5, 0), (0.21, 0.82, 0.25), {"taper": 0.85}),
    ("legs", "LegR", (-0.13, 0.5, 0), (0.21, 0.82, 0.25), {"taper": 0.85}),
    ("legs", "LegL", (0.13, 0.06, 0.04), (0.23, 0.12, 0.34), {"uv": SHOE_UV}),   # shoes
    ("legs", "LegR", (-0.13, 0.06, 0.04), (0.23, 0.12, 0.34), {"uv": SHOE_UV}),
    ("body", "Spine", (0, 1.27, 0), (0.56, 0.62, 0.32), {"taper": 0.86}),
    ("body", "ArmL", (0.38, 1.23, 0), (0.17, 0.6, 0.19), {"part": 1, "uv": SLEEVE_UV, "taper": 0.85}),
    ("body", "ArmR", (-0.38, 1.23, 0), (0.17, 0.6, 0.19), {"part": 1, "uv": SLEEVE_UV, "taper": 0.85}),
    ("body", "ArmL", (0.38, 0.86, 0.01), (0.16, 0.16, 0.18), {"part": 1, "uv": HAND_UV}),  # hands
    ("body", "ArmR", (-0.38, 0.86, 0.01), (0.16, 0.16, 0.18), {"part": 1, "uv": HAND_UV}),
    ("body", "Neck", (0, 1.61, 0), (0.18, 0.1, 0.18)),
    ("head", "Head", (0, 1.86, 0), (0.44, 0.44, 0.42), {"bevel": 0.07}),
    ("head", "Head", (0, 1.83, 0.22), (0.09, 0.09, 0.06), {"part": 1}),  # nose: shows which way the head faces
    ("head", "Head", (0.23, 1.86, 0.0), (0.05, 0.12, 0.09), {"part": 1}),  # ears
    ("head", "Head", (-0.23, 1.86, 0.0), (0.05, 0.12, 0.09), {"part": 1}),
]


def blocky_character():
    s = character_skeleton()
    colors = [[0.16, 0.22, 0.45], [0.9, 0.35, 0.2], [0.95, 0.78, 0.62]]
    build("Character", s, CHARACTER_BOXES, colors, character_clips())
    write_graph("Character")


def thief():
    """The monster mode's thieves: small, in a striped jumper, a dark mask over
    the eyes and a beanie, a sack of stolen cubes on the back, so they read as
    neither the player nor the monster."""
    s = character_skeleton()
    boxes = [b for b in CHARACTER_BOXES if not (b[1] == "Head" and b[3][2] < 0.1 and b[3][0] < 0.1)]
    boxes += [
        ("legs", "Head", (0, 1.9, 0.205), (0.46, 0.1, 0.04), {"bevel": 0}),  # mask, dark as the trousers
        ("head", "Head", (0, 1.83, 0.22), (0.09, 0.09, 0.06)),               # nose
        ("legs", "Head", (0, 2.08, 0), (0.46, 0.1, 0.44), {"bevel": 0.03}),  # beanie
        ("legs", "Head", (0, 2.15, 0), (0.16, 0.08, 0.16)),                  # its bobble
        ("sack", "Spine", (0, 1.32, -0.3), (0.46, 0.5, 0.3), {"bevel": 0.1}),
        ("sack", "Spine", (0, 1.6, -0.3), (0.16, 0.08, 0.16)),               # tied neck
        ("legs", "Spine", (0, 1.42, 0.0), (0.59, 0.07, 0.35), {"bevel": 0.02}),  # a burglar's striped jumper
        ("legs", "Spine", (0, 1.22, 0.0), (0.58, 0.07, 0.34), {"bevel": 0.02}),
    ]
    # Four slots, one draw call each: the mode has ten of them on screen.
    colors = [[0.09, 0.09, 0.12], [0.92, 0.86, 0.78], [0.93, 0.76, 0.6], [0.62, 0.46, 0.26]]
    build("Thief", s, boxes, colors, character_clips(swing=34, arm_swing=32, bob=0.05, walk_period=0.6),
          slots=SLOTS + ["sack"])
    write_graph("Thief")


# The blue monster is drawn at its full build and scaled down as a whole so
# its horns clear the building's 2.8 m doors (rooms are 3 m high) with room
# for its walk's bob; it still stands nearly twice the player's height.
MONSTER_SCALE = 0.7
MONSTER_TOP = 3.64 * MONSTER_SCALE    # tip of the horns
MONSTER_HEAD = 3.47 * MONSTER_SCALE   # top of the head


def scaled_boxes(boxes, k):
    """Boxes (slot, joint, centre, size[, options]) scaled about the feet."""
    out = []
    for slot, joint, center, size, *opts in boxes:
        o = dict(opts[0]) if opts else {}
        if "bevel" in o:
            o["bevel"] = o["bevel"] * k
        out.append((slot, joint, tuple(c * k for c in center), tuple(c * k for c in size), o))
    return out


def blue_monster():
    """Nearly twice the player's height, hunched, with arms to its knees ending
    in claws, horns, glowing eyes under a heavy brow and a mouth full of teeth."""
    k = MONSTER_SCALE
    s = Skeleton(hip_y=1.5 * k, leg_x=0.26 * k, shoulder_x=0.66 * k, shoulder_y=2.62 * k, neck_y=2.8 * k)
    boxes = [
        ("legs", "Hips", (0, 1.52, 0), (0.86, 0.28, 0.48)),
        ("legs", "LegL", (0.26, 0.8, 0), (0.34, 1.44, 0.38), {"taper": 0.7}),
        ("legs", "LegR", (-0.26, 0.8, 0), (0.34, 1.44, 0.38), {"taper": 0.7}),
        ("legs", "LegL", (0.26, 0.08, 0.08), (0.36, 0.16, 0.56)),   # feet
        ("legs", "LegR", (-0.26, 0.08, 0.08), (0.36, 0.16, 0.56)),
        ("body", "Spine", (0, 2.15, 0.0), (1.12, 1.2, 0.6), {"taper": 0.74, "bevel": 0.14}),
        ("head", "Spine", (0, 2.22, 0.29), (0.66, 0.6, 0.08), {"bevel": 0.04}),   # a paler chest
        ("head", "Spine", (0, 1.78, 0.25), (0.5, 0.24, 0.08), {"bevel": 0.04}),   # and belly
        ("legs", "Spine", (0, 2.35, -0.28), (0.2, 0.9, 0.14), {"bevel": 0.05}),  # a dark ridge down the back
        ("body", "ArmL", (0.7, 1.78, 0), (0.3, 1.76, 0.32), {"taper": 0.78}),  # long arms, down to the knees
        ("body", "ArmR", (-0.7, 1.78, 0), (0.3, 1.76, 0.32), {"taper": 0.78}),
        ("body", "Spine", (0.6, 2.6, 0), (0.46, 0.34, 0.46), {"bevel": 0.12}),   # hunched shoulders
        ("body", "Spine", (-0.6, 2.6, 0), (0.46, 0.34, 0.46), {"bevel": 0.12}),
        ("legs", "ArmL", (0.7, 0.8, 0.03), (0.32, 0.28, 0.34)),    # hands
        ("legs", "ArmR", (-0.7, 0.8, 0.03), (0.32, 0.28, 0.34)),
        ("body", "Neck", (0, 2.84, 0.02), (0.36, 0.16, 0.34)),
        ("head", "Head", (0, 3.16, 0.04), (0.76, 0.62, 0.68), {"bevel": 0.12}),
        ("head", "Head", (0, 2.92, 0.1), (0.64, 0.16, 0.58), {"bevel": 0.06}),   # jaw
        ("legs", "Head", (0, 3.31, 0.38), (0.66, 0.09, 0.1), {"bevel": 0.03}),   # brow
        # Eyes that glow in the dark, slanted in under the brow.
        ("face", "Head", (0.18, 3.22, 0.385), (0.2, 0.09, 0.04), {"bevel": 0}),
        ("face", "Head", (-0.18, 3.22, 0.385), (0.2, 0.09, 0.04), {"bevel": 0}),
        ("mouth", "Head", (0.2, 3.22, 0.41), (0.035, 0.08, 0.012), {"bevel": 0}),    # slit pupils
        ("mouth", "Head", (-0.2, 3.22, 0.41), (0.035, 0.08, 0.012), {"bevel": 0}),
        ("mouth", "Head", (0, 3.0, 0.385), (0.5, 0.15, 0.04), {"bevel": 0}),
    ]
    for x in (-0.19, -0.095, 0, 0.095, 0.19):   # teeth, top and bottom
        boxes.append(("claws", "Head", (x, 3.05, 0.4), (0.05, 0.06, 0.03), {"bevel": 0}))
        boxes.append(("claws", "Head", (x + 0.047, 2.95, 0.4), (0.045, 0.05, 0.03), {"bevel": 0}))
    for side in (1, -1):
        boxes.append(("claws", "Head", (side * 0.3, 3.52, -0.02), (0.1, 0.24, 0.1), {"taper": 2.0}))   # horns
        for dx in (-0.09, 0, 0.09):
            boxes.append(("claws", "ArmL" if side > 0 else "ArmR", (side * 0.7 + dx, 0.6, 0.1),
                          (0.06, 0.2, 0.07), {"taper": 1.6, "bevel": 0.015}))
    colors = [[0.08, 0.12, 0.42], [0.16, 0.33, 0.85], [0.22, 0.42, 0.95], [1.0, 0.93, 0.45], [0.06, 0.0, 0.04],
              [0.93, 0.91, 0.82]]
    build("BlueMonster", s, scaled_boxes(boxes, k), colors,
          character_clips(swing=25, arm_swing=32, bob=0.06 * k, walk_period=1.1, lean=12, arm_out=7, sway=1.4),
          slots=SLOTS + ["face", "mouth", "claws"], emissive={"face": [1.0, 0.86, 0.3]})
    write_graph("BlueMonster")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    blocky_character()
    thief()
    blue_monster()
