#!/usr/bin/env python3
"""Writes the peer-hunt reference scene (bench/peerhunt) for our engine:
a 100 x 100 floor, 40 boxes in an 8 x 5 grid, 30 agents and a player, all
kinematic capsules, one sun, fog. The per-step logic is PeerHuntStep."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "bench", "peerhunt", "resources", "scenes",
                   "PeerHunt.scene.json")

BACKGROUND = [0.6, 0.65, 0.7]
FLOOR = [0.35, 0.45, 0.3]
OBSTACLE = [0.55, 0.4, 0.25]
AGENT = [0.8, 0.15, 0.1]
PLAYER = [0.15, 0.3, 0.85]
AGENTS = 30


def box(name, position, size, colour):
    return {"name": name, "position": position, "scale": size, "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "navigationStatic": True}},
        {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": [{"color": colour}]}},
    ]}


def capsule(name, position, colour):
    # Origin at the feet; the capsule's centre 1 above them.
    return {"name": name, "position": position, "components": [
        {"type": "CharacterController", "fields": {"radius": 0.5, "height": 2, "center": [0, 1, 0],
                                                   "stepOffset": 0.3, "skinWidth": 0.02}},
    ], "children": [
        {"name": "Body", "position": [0, 1, 0], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "capsule", "materials": [{"color": colour}]}}]},
    ]}


def scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [20, 1.6, -1], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 70, "nearClipPlane": 0.05, "farClipPlane": 200,
                                          "backgroundColor": BACKGROUND}}]},
        # The definition's (-50, 30, 0) is for engines whose lights shine along -Z;
        # ours shine along +Z, and (50, 210, 0) is the same downward direction.
        {"name": "Sun", "rotation": [50, 210, 0], "components": [
            {"type": "Light", "fields": {"color": [1, 1, 1], "intensity": 1}}]},
        box("Floor", [0, -0.5, 0], [100, 1, 100], FLOOR),
    ]
    for row, z in enumerate(range(-20, 21, 10)):
        for col, x in enumerate(range(-35, 36, 10)):
            objects.append(box("Obstacle%d" % (row * 8 + col), [x, 1.5, z], [2, 3, 2], OBSTACLE))
    objects.append(capsule("Player", [20, 0.05, 0], PLAYER))
    for i in range(AGENTS):
        objects.append(capsule("Agent%d" % i, [-25 + 10 * (i % 6), 0, -25 + 10 * (i // 6)], AGENT))
    objects.append({"name": "PeerHunt", "components": [
        {"type": "PeerHuntStep", "fields": {"agents": AGENTS, "seed": 12345}}]})
    return {
        "settings": {
            "clear_color": BACKGROUND,
            "ambient": [0.35, 0.35, 0.4],
            "fog": {"start": 10, "end": 60, "color": BACKGROUND},
            # The definition's sun casts no shadows.
            "shadows": {"enabled": False},
            "nav": {"agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4, "agentSlope": 45, "cache": False},
        },
        "objects": objects,
    }


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
